// The documents of the product family: their extensions and the products that make them, in
// the fixed order in which prompts list them. The case document, the SVG editor host and the
// template database read the extensions.
#pragma once

#include <array>

struct ProductFamilyDocument {
  const wchar_t* extension;
  const wchar_t* productName;
};

inline constexpr std::array<ProductFamilyDocument, 9> kProductFamilyDocuments = {{
    {L".kol", L"KOLVE"},
    {L".dvr", L"Dravelin Reader"},
    {L".dvs", L"Dravelin Desktop"},
    {L".gth", L"Gathrin"},
    {L".kvd", L"Stradel Rira"},
    {L".qtv", L"Pyrelta"},
    {L".vqe", L"Visquel"},
    {L".vqp", L"Visquel Pro"},
    {L".tvp", L"Ostrelle"},
}};
