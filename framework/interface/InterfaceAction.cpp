/*
 * Builds playlist actions and derives from an action's target the chapter element it stands for,
 * through a parser that can be replaced per action.
 */
#include "interface/InterfaceAction.h"

#include "common/StringUtils.h"

namespace KivUtils::Interface::InterfacePlayList {

using CapitolInterface::CapElementType;
using CapitolInterface::IElement;
using CapitolInterface::VirtualElement;

InterfaceAction::InterfaceAction(ActionType type, std::string target, ActionSubType subType)
    : type(type), subType(subType), target(std::move(target)),
      _parser(std::make_shared<InterfaceActionNameParser>()) {}

std::shared_ptr<IInterfaceActionNameParser> InterfaceAction::parser() {
    // A default-constructed action holds no parser; parseName goes through here and so has one to
    // call.
    if (!_parser) _parser = std::make_shared<InterfaceActionNameParser>();
    return _parser;
}

std::string InterfaceAction::ToString() const {
    return target + " - " + toString(type) + " - " + toString(subType);
}

std::unique_ptr<IElement> InterfaceAction::parseName() { return parser()->parse(*this); }

std::unique_ptr<IElement> InterfaceActionNameParser::parse(const InterfaceAction& action) const {
    if (action.type == ActionType::NONE || action.subType == ActionSubType::NON_VISUAL) return nullptr;
    // The longest numeric suffix: grow it one character at a time while it still parses.
    int id = -1;
    const std::string& t = action.target;
    // For "part2_13" the suffixes "3" and "13" parse and "_13" ends the loop, so id is 13, not
    // 213; a target whose last character is no digit keeps -1.
    for (std::size_t n = 1; n <= t.size(); ++n) {
        auto v = Common::StringUtils::parseInt(std::string_view(t).substr(t.size() - n));
        if (!v) break;
        id = *v;
    }
    // Only a MOVIE with sub-type PART is a lesson; other movies count as games here, like GAME and
    // JUMPER.
    CapElementType kind = (action.type == ActionType::MOVIE && action.subType == ActionSubType::PART)
                              ? CapElementType::LESSON
                              : CapElementType::GAME;
    return std::make_unique<VirtualElement>(kind, id);
}

} // namespace KivUtils::Interface::InterfacePlayList
