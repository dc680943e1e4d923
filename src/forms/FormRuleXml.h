// Reading the enablement rules of the formset: a rule is copied out of the shared rules
// document (which the next rules query repositions), then visited one ruleset at a time; a
// "Rule" names its source item in "Dep", optionally followed by "." and a value modifier.
#pragma once

#include <string>

#include "fw/core/XmlDocument.h"

struct kParentResources;

namespace form_rules {

// The rule element of that name as the root of the document; false when the formset (of the
// resources' document) has no rule of that name.
bool CopyEditingRule(const kParentResources* resources, const std::wstring& name,
                     fw::XmlDocument& rule);

// Calls the visitor with the document's main element on each ruleset: the rule element itself
// when it has an "Action" attribute, else each of its "Ruleset" children in order.
template <typename Visitor>
void ForEachRuleset(fw::XmlDocument& rule, Visitor&& visit) {
  rule.ResetPos();
  if (!rule.FindElem()) return;
  if (rule.FindAttrib(L"Action").has_value()) {
    visit(rule);
    return;
  }
  if (!rule.IntoElem()) return;
  while (rule.FindElem(L"Ruleset")) visit(rule);
  rule.OutOfElem();
}

// The Dep of a rule split at its last ".": the reference before it and the modifier after it.
struct RuleDep {
  std::wstring reference;
  std::wstring modifier;
};
RuleDep SplitDep(const std::wstring& dep);

}  // namespace form_rules
