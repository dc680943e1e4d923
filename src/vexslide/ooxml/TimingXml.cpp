// The main sequence of a slide's timing, its groups rebuilt from the effects' triggers.
#include "vexslide/ooxml/TimingXml.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Effect.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// Edits a slide's time-node tree by flattening the main sequence to a list of effects, changing
// that list or one effect, and laying the groups out again. AddMediaPlay, SetTrigger and SetDelay
// first check that the sequence can be rearranged, so a refusal leaves the tree as it was. They
// then end in Regroup, which moves the effects into new groups, calls Renumber to give out ids and
// Tidy to drop what became empty. New nodes therefore carry the id 0 until that last stage. The
// effects passed around are handles into the slide's own tree, not copies.
constexpr const char* kMediaVolume = "80000";

// The p:par children of a time node's child list.
std::vector<pugi::xml_node> ParsOf(pugi::xml_node par) {
  std::vector<pugi::xml_node> pars;
  // A missing link in this chain gives a null node, whose child range is empty, so an incomplete
  // par yields an empty vector. Collecting first also lets callers move or remove the pars
  // afterwards.
  for (pugi::xml_node child : par.child("p:cTn").child("p:childTnLst").children("p:par")) {
    pars.push_back(child);
  }
  return pars;
}

// Takes plain decimal digits and nothing else: "500" gives 500, while an absent attribute, "-5"
// and "indefinite" give the fallback. The limit of 12 digits keeps stoll from throwing on
// overflow.
std::int64_t NumberOr(pugi::xml_attribute attr, std::int64_t fallback) {
  const std::string_view text = attr.value();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
      text.size() > 12) {
    return fallback;
  }
  return std::stoll(std::string(text));
}

// Reads the first start condition alone; a missing or "indefinite" delay counts as 0.
std::int64_t StartDelay(pugi::xml_node cTn) {
  return NumberOr(cTn.child("p:stCondLst").child("p:cond").attribute("delay"), 0);
}

bool TargetsShape(pugi::xml_node root, const std::string& id) {
  return !ElementsWithAttr(root, "spid", id).empty();
}

// How long an effect runs from its group's start: its delay and its longest inner node.
std::int64_t EffectLength(pugi::xml_node effect) {
  const pugi::xml_node own = effect.child("p:cTn");
  std::int64_t inner = 0;
  ForEachElement(own, [&](pugi::xml_node node) {
    if (node == own || std::string_view(node.name()) != "p:cTn") return;
    // Each inner node is measured by itself, without adding the delays of the nodes around it.
    // With an own delay of 200 and inner nodes of 0 + 500 and 300 + 400, the longest is 700 and
    // the effect's length 900. A dur of "indefinite" counts as 0.
    inner = std::max(inner, StartDelay(node) + NumberOr(node.attribute("dur"), 0));
  });
  return StartDelay(own) + inner;
}

// The inverse of Trigger(); both treat an unknown value as "with previous", so the two must be
// changed together.
const char* NodeType(int trigger) {
  switch (trigger) {
    case kTriggerOnPageClick:
      return "clickEffect";
    case kTriggerAfterPrevious:
      return "afterEffect";
    default:
      return "withEffect";
  }
}

// The delay is text because it may be "indefinite" as well as a number.
pugi::xml_node AddCond(pugi::xml_node list, const char* delay) {
  pugi::xml_node cond = list.append_child("p:cond");
  cond.append_attribute("delay") = delay;
  return cond;
}

// A new group par in list: its cTn starts at delay and holds a child list.
pugi::xml_node AddGroup(pugi::xml_node list, const std::string& delay) {
  pugi::xml_node cTn = list.append_child("p:par").append_child("p:cTn");
  // A placeholder: Renumber() sets the real id once the tree is complete.
  cTn.append_attribute("id") = 0;
  cTn.append_attribute("fill") = "hold";
  AddCond(cTn.append_child("p:stCondLst"), delay.c_str());
  cTn.append_child("p:childTnLst");
  // The cTn is returned, not the par around it, so callers reach the child list by one step down
  // and the enclosing list by two steps up.
  return cTn;
}

void AddSlideTargetCond(pugi::xml_node seq, const char* list, const char* event) {
  pugi::xml_node cond = seq.append_child(list).append_child("p:cond");
  cond.append_attribute("evt") = event;
  cond.append_attribute("delay") = 0;
  cond.append_child("p:tgtEl").append_child("p:sldTgt");
}

// Builds the effect at the end of holder, which is just a first place for it: Regroup() moves it
// into its sub-group. A negative lengthMs is written as "indefinite", whereas 0 is written as a
// length of 0. The returned node is the p:par, the form in which Effects() lists effects.
pugi::xml_node MediaPlayEffect(pugi::xml_node holder, std::int32_t shapeId, std::int64_t lengthMs,
                               int trigger) {
  pugi::xml_node cTn = holder.append_child("p:par").append_child("p:cTn");
  cTn.append_attribute("id") = 0;
  cTn.append_attribute("presetID") = 1;
  cTn.append_attribute("presetClass") = "mediacall";
  cTn.append_attribute("presetSubtype") = 0;
  cTn.append_attribute("fill") = "hold";
  cTn.append_attribute("nodeType") = NodeType(trigger);
  AddCond(cTn.append_child("p:stCondLst"), "0");
  pugi::xml_node cmd = cTn.append_child("p:childTnLst").append_child("p:cmd");
  cmd.append_attribute("type") = "call";
  cmd.append_attribute("cmd") = "playFrom(0.0)";
  pugi::xml_node behaviour = cmd.append_child("p:cBhvr");
  pugi::xml_node inner = behaviour.append_child("p:cTn");
  inner.append_attribute("id") = 0;
  if (lengthMs >= 0) {
    inner.append_attribute("dur") = static_cast<long long>(lengthMs);
  } else {
    inner.append_attribute("dur") = "indefinite";
  }
  inner.append_attribute("fill") = "hold";
  behaviour.append_child("p:tgtEl").append_child("p:spTgt").append_attribute("spid") = shapeId;
  return cTn.parent();
}

void AddMediaNode(pugi::xml_node rootList, std::int32_t shapeId) {
  const std::string id = std::to_string(shapeId);
  // One media node serves all play effects of a shape, so an existing one, video or audio, is kept
  // with its settings.
  for (pugi::xml_node node : rootList.children()) {
    const std::string_view name = node.name();
    if ((name == "p:video" || name == "p:audio") && TargetsShape(node, id)) return;
  }
  pugi::xml_node media = rootList.append_child("p:video").append_child("p:cMediaNode");
  media.append_attribute("vol") = kMediaVolume;
  pugi::xml_node cTn = media.append_child("p:cTn");
  cTn.append_attribute("id") = 0;
  cTn.append_attribute("fill") = "hold";
  cTn.append_attribute("display") = 0;
  // The node waits with an indefinite start; the play command in the main sequence sets it off.
  AddCond(cTn.append_child("p:stCondLst"), "indefinite");
  media.append_child("p:tgtEl").append_child("p:spTgt").append_attribute("spid") = shapeId;
}

}  // namespace

// Finds the child list of the root time node. With create false, a missing step gives a null node
// and the slide stays unchanged; with create true, the missing timing is built.
pugi::xml_node TimingXml::RootList(bool create) const {
  pugi::xml_node slide = slide_;
  pugi::xml_node timing = slide_.child("p:timing");
  if (!timing) {
    if (!create) return {};
    // The schema fixes the order of a slide's children, and p:timing has to precede p:extLst.
    timing = ChildOrInsertBefore(slide, "p:timing", {"p:extLst"});
  }
  pugi::xml_node list = timing.child("p:tnLst").child("p:par").child("p:cTn").child("p:childTnLst");
  if (list || !create) return list;
  // A time node list without the expected path inside is refused, since building the root beside
  // it would give the timing two lists.
  if (timing.child("p:tnLst")) {
    throw VexError(kErrBadArgument,
                   L"The slide's animation timing has a form that cannot be changed.");
  }
  // Put first because a p:bldLst may already be there, and the schema wants it after p:tnLst.
  pugi::xml_node root = timing.prepend_child("p:tnLst").append_child("p:par").append_child("p:cTn");
  root.append_attribute("id") = 1;
  root.append_attribute("dur") = "indefinite";
  root.append_attribute("restart") = "never";
  root.append_attribute("nodeType") = "tmRoot";
  return root.append_child("p:childTnLst");
}

pugi::xml_node TimingXml::MainList(bool create) const {
  pugi::xml_node rootList = RootList(create);
  for (pugi::xml_node seq : rootList.children("p:seq")) {
    if (std::string_view(seq.child("p:cTn").attribute("nodeType").value()) == "mainSeq") {
      // An existing main sequence without a child list gets one even when create is false, so a
      // null result from here on means that there is no main sequence.
      return ChildOrAppend(seq.child("p:cTn"), "p:childTnLst");
    }
  }
  if (!create) return {};
  // Placed ahead of any media nodes and other sequences in the root list.
  pugi::xml_node seq = rootList.prepend_child("p:seq");
  seq.append_attribute("concurrent") = 1;
  seq.append_attribute("nextAc") = "seek";
  pugi::xml_node cTn = seq.append_child("p:cTn");
  cTn.append_attribute("id") = 0;
  cTn.append_attribute("dur") = "indefinite";
  cTn.append_attribute("nodeType") = "mainSeq";
  // These two lists must follow the cTn in this order, so they are added after it.
  AddSlideTargetCond(seq, "p:prevCondLst", "onPrev");
  AddSlideTargetCond(seq, "p:nextCondLst", "onNext");
  return cTn.append_child("p:childTnLst");
}

std::vector<pugi::xml_node> TimingXml::Effects() const {
  std::vector<pugi::xml_node> effects;
  const pugi::xml_node list = MainList(false);
  // Three levels down: click group, sub-group, effect. Document order is also the order of play.
  for (pugi::xml_node group : list.children("p:par")) {
    for (pugi::xml_node sub : ParsOf(group)) {
      for (pugi::xml_node effect : ParsOf(sub)) effects.push_back(effect);
    }
  }
  return effects;
}

std::vector<pugi::xml_node> TimingXml::EffectsOf(std::int32_t shapeId) const {
  std::vector<pugi::xml_node> effects = Effects();
  const std::string id = std::to_string(shapeId);
  std::erase_if(effects, [&](pugi::xml_node effect) { return !TargetsShape(effect, id); });
  return effects;
}

// A missing or unfamiliar nodeType reads as "with previous".
int TimingXml::Trigger(pugi::xml_node effect) {
  const std::string_view type = effect.child("p:cTn").attribute("nodeType").value();
  if (type == "clickEffect") return kTriggerOnPageClick;
  if (type == "afterEffect") return kTriggerAfterPrevious;
  return kTriggerWithPrevious;
}

std::int64_t TimingXml::DelayMs(pugi::xml_node effect) { return StartDelay(effect.child("p:cTn")); }

// Only p:par elements in the group levels: anything else would be lost when regrouping.
bool TimingXml::IsRearrangeable() const {
  const pugi::xml_node list = MainList(false);
  auto onlyPars = [](pugi::xml_node childList) {
    for (pugi::xml_node child : childList.children()) {
      if (std::string_view(child.name()) != "p:par") return false;
    }
    return true;
  };
  // A slide without a main sequence passes, as a null list has no children. The inside of an
  // effect is not looked at, because effects move whole.
  bool fits = onlyPars(list);
  for (pugi::xml_node group : list.children("p:par")) {
    fits = fits && onlyPars(group.child("p:cTn").child("p:childTnLst"));
    for (pugi::xml_node sub : ParsOf(group)) {
      fits = fits && onlyPars(sub.child("p:cTn").child("p:childTnLst"));
    }
  }
  return fits;
}

void TimingXml::CheckRearrangeable() const {
  if (!IsRearrangeable()) {
    throw VexError(kErrBadArgument,
                   L"The slide's animation sequence has a form that cannot be rearranged.");
  }
}

// Order must name every effect that is to stay: the old groups are deleted at the end with
// whatever is still in them. An effect may sit in an old group or, if just built, directly in the
// main list.
void TimingXml::Regroup(const std::vector<pugi::xml_node>& order) {
  pugi::xml_node list = MainList(true);
  // Tells a newly built effect lying directly in the main list from an old group; without this it
  // would be deleted along with the groups.
  const std::set<pugi::xml_node_struct*> effects = [&] {
    std::set<pugi::xml_node_struct*> set;
    for (pugi::xml_node effect : order) set.insert(effect.internal_object());
    return set;
  }();
  // Gathered before the first new group is appended, so that the new groups are not among them.
  std::vector<pugi::xml_node> old;
  for (pugi::xml_node child : list.children()) {
    if (!effects.contains(child.internal_object())) old.push_back(child);
  }
  const std::string mainId = list.parent().attribute("id").value();
  pugi::xml_node sub;
  std::int64_t subStart = 0;
  std::int64_t subLength = 0;
  for (pugi::xml_node effect : order) {
    const int trigger = Trigger(effect);
    // From the sub-group's cTn, up over its par to the child list of the click group.
    pugi::xml_node groupList = sub ? sub.parent().parent() : pugi::xml_node();
    // A first effect that does not wait for a click still needs a group to sit in.
    if (trigger == kTriggerOnPageClick || !sub) {
      pugi::xml_node group = AddGroup(list, "indefinite");
      if (trigger != kTriggerOnPageClick) {
        // Besides the indefinite start, such a group gets a condition that starts it when the main
        // sequence begins.
        pugi::xml_node begin = AddCond(group.child("p:stCondLst"), "0");
        begin.prepend_attribute("evt") = "onBegin";
        begin.append_child("p:tn").append_attribute("val") = mainId.c_str();
      }
      groupList = group.child("p:childTnLst");
      sub = AddGroup(groupList, "0");
      subStart = subLength = 0;
    } else if (trigger == kTriggerAfterPrevious) {
      // The next sub-group starts when the longest effect of the last one ends. Take a click
      // effect of 500 ms, a "with" of 800, then two "after" effects of 300 each: the first two
      // share the sub-group at 0, the third starts at 800 and the fourth at 1100.
      subStart += subLength;
      subLength = 0;
      sub = AddGroup(groupList, std::to_string(subStart));
    }
    // A move keeps the node itself, so handles to the effect stay valid.
    sub.child("p:childTnLst").append_move(effect);
    subLength = std::max(subLength, EffectLength(effect));
  }
  // Comes after the moves, since removing a group destroys the effects still inside it.
  for (pugi::xml_node node : old) list.remove_child(node);
  Renumber();
  Tidy();
}

// Ids 1, 2, ... in document order; references to the main sequence and to other nodes follow.
void TimingXml::Renumber() {
  pugi::xml_node timing = slide_.child("p:timing");
  std::map<std::string, std::string> renamed;
  std::set<std::string> repeated;
  int next = 0;
  ForEachElement(timing, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) != "p:cTn") return;
    pugi::xml_attribute id = node.attribute("id");
    // A time node without an id gets one, so that the numbering has no gaps.
    if (!id) id = node.prepend_attribute("id");
    const std::string before = id.value();
    const std::string after = std::to_string(++next);
    // An id found twice, such as the 0 of new nodes, does not tell which node a reference means.
    // With ids 1, 0, 0, 7 a reference to 7 becomes 4, and one to 0 is left alone.
    if (!renamed.emplace(before, after).second) repeated.insert(before);
    id = after.c_str();
  });
  // A second pass, because a reference may come before the node it names.
  ForEachElement(timing, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) != "p:tn") return;
    pugi::xml_attribute val = node.attribute("val");
    const auto found = renamed.find(val.value());
    if (found != renamed.end() && !repeated.contains(found->first)) val = found->second.c_str();
  });
  // Groups that start with the main sequence name its (new) id.
  const pugi::xml_node list = MainList(false);
  if (!list) return;
  // Set directly rather than through the map: a newly made main sequence shares its id 0 with the
  // new groups, so the pass above leaves those references alone.
  const std::string mainId = list.parent().attribute("id").value();
  for (pugi::xml_node group : list.children("p:par")) {
    for (pugi::xml_node cond : group.child("p:cTn").child("p:stCondLst").children("p:cond")) {
      if (std::string_view(cond.attribute("evt").value()) == "onBegin") {
        cond.child("p:tn").attribute("val") = mainId.c_str();
      }
    }
  }
}

void TimingXml::AddMediaPlay(std::int32_t shapeId, std::int64_t lengthMs, int trigger,
                             std::size_t position) {
  if (slide_.child("p:timing")) CheckRearrangeable();
  pugi::xml_node list = MainList(true);
  std::vector<pugi::xml_node> order = Effects();
  // Built in the main list itself; Regroup() recognises it through order and moves it.
  const pugi::xml_node effect = MediaPlayEffect(list, shapeId, lengthMs, trigger);
  // A position past the end appends: with 3 effects, 9 becomes 3.
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(position, order.size())),
               effect);
  // Must precede Regroup(), whose renumbering also gives the media node its id.
  AddMediaNode(RootList(true), shapeId);
  Regroup(order);
}

void TimingXml::SetTrigger(pugi::xml_node effect, int trigger) {
  CheckRearrangeable();
  pugi::xml_node cTn = effect.child("p:cTn");
  pugi::xml_attribute type = AttrOrAppend(cTn, "nodeType");
  type = NodeType(trigger);
  // Effects() still returns the old order here; the new trigger alone decides where groups now
  // begin.
  Regroup(Effects());
}

void TimingXml::SetDelay(pugi::xml_node effect, std::int64_t ms) {
  CheckRearrangeable();
  pugi::xml_node cTn = effect.child("p:cTn");
  pugi::xml_node conditions = ChildOrPrepend(cTn, "p:stCondLst");
  pugi::xml_node cond = ChildOrPrepend(conditions, "p:cond");
  pugi::xml_attribute delay = AttrOrAppend(cond, "delay");
  delay = static_cast<long long>(ms);
  // A changed delay alters the length of the sub-group, so the starts of later "after previous"
  // sub-groups have to be worked out again.
  Regroup(Effects());
}

void TimingXml::RemoveShape(std::int32_t shapeId) {
  pugi::xml_node rootList = RootList(false);
  if (!rootList) return;
  const std::string id = std::to_string(shapeId);
  std::vector<pugi::xml_node> kept;
  std::vector<pugi::xml_node> dropped;
  for (pugi::xml_node effect : Effects()) {
    (TargetsShape(effect, id) ? dropped : kept).push_back(effect);
  }
  const bool regroup = IsRearrangeable();  // if not, the groups stay; emptied ones go below
  // Media nodes and other sequences (triggered by the shape or acting on it) go whole.
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node node : rootList.children()) {
    const bool main =
        std::string_view(node.child("p:cTn").attribute("nodeType").value()) == "mainSeq";
    if (!main && TargetsShape(node, id)) nodes.push_back(node);
  }
  // Removed in a loop of their own, because removing a node while walking its siblings would break
  // the walk.
  for (pugi::xml_node node : nodes) rootList.remove_child(node);
  pugi::xml_node builds = slide_.child("p:timing").child("p:bldLst");
  for (pugi::xml_node build : ElementsWithAttr(builds, "spid", id)) {
    // Entries nested deeper are left alone; remove_child takes direct children only.
    if (build.parent() == builds) builds.remove_child(build);
  }
  if (builds && !builds.first_child()) builds.parent().remove_child(builds);
  for (pugi::xml_node effect : dropped) {
    pugi::xml_node list = effect.parent();
    list.remove_child(effect);
    // Emptied sub-groups and groups of a sequence left as it is.
    for (int level = 0; level < 2 && !regroup && !list.first_child(); ++level) {
      // The first round removes an emptied sub-group, the second its emptied click group. The main
      // list itself stays for Tidy().
      pugi::xml_node par = list.parent().parent();
      list = par.parent();
      list.remove_child(par);
    }
  }
  // Regroup() renumbers and tidies by itself. When no effect was dropped the existing groups are
  // kept, and just the ids and empty remains are dealt with below.
  if (regroup && !dropped.empty()) {
    Regroup(kept);
    return;
  }
  Renumber();
  Tidy();
}

// An empty main sequence goes, and the timing with it when nothing else is left.
void TimingXml::Tidy() {
  // The main sequence is handled first, since its removal may be what empties the root list.
  pugi::xml_node list = MainList(false);
  if (list && !list.first_child()) {
    pugi::xml_node seq = list.parent().parent();
    seq.parent().remove_child(seq);
  }
  const pugi::xml_node rootList = RootList(false);
  if (rootList && !rootList.first_child()) slide_.remove_child(slide_.child("p:timing"));
}

}  // namespace vex::ooxml
