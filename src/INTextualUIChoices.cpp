/*
 * Turns the dialog's answers into text: a document becomes a net, passes the chosen reductions in
 * order and is printed in the chosen notation, while the proposed file name comes from swapping
 * one suffix for another.
 */
#include "INTextualUIChoices.h"

#include "Constants.h"

namespace INTextualUI {

std::string whatText(What what) {
    switch (what) {
        case What::Everything:
            return "interaction system and net";
        case What::JustRules:
            return "interaction system only";
        case What::JustNet:
            return "interaction net only";
    }
    return {};
}

std::string changeExt(const std::string& oldSuffix, const std::string& newSuffix,
                      const std::string& name) {
    // Starts at the first dot and moves on until the whole rest of the name equals the old suffix:
    // for ".net", "a.b.net" fails at ".b.net" and matches at ".net". Without a match dot ends as
    // npos, and substr then keeps the entire name.
    std::size_t dot = name.find('.');
    while (dot != std::string::npos && name.compare(dot, std::string::npos, oldSuffix) != 0)
        dot = name.find('.', dot + 1);
    return name.substr(0, dot) + newSuffix;
}

std::string description(const Document::Document& doc, const Choices& choices) {
    INTextual::Net net = INTextual::doc2net(doc);
    if (choices.simplified) net = INTextual::simplify(std::move(net));
    if (choices.what == What::JustRules) net = INTextual::filterRules(std::move(net));
    if (choices.what == What::JustNet) net = INTextual::filterNet(std::move(net));
    return INTextual::showRepresentation(choices.tool, net);
}

std::string proposedFileName(INTextual::Representation tool,
                             const std::optional<std::string>& fileName) {
    std::string oldSuffix = ".";
    oldSuffix += Constants::netExt;
    std::string newSuffix = "-";
    newSuffix += INTextual::representationName(tool);
    newSuffix += ".net";
    return changeExt(oldSuffix, newSuffix, fileName.value_or(""));
}

}  // namespace INTextualUI
