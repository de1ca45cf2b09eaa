#pragma once
// One action of a chapter playlist: a movie, a game, a jump or nothing.

#include "interface/ActionType.h"
#include "interface/IElement.h"

#include <memory>
#include <string>

namespace KivUtils::Interface::InterfacePlayList {

class InterfaceAction;

class IInterfaceActionNameParser {
public:
    virtual ~IInterfaceActionNameParser() = default;
    virtual std::unique_ptr<CapitolInterface::IElement> parse(const InterfaceAction& action) const = 0;
};

// Reads the element an action stands for from its target name: the number at its end and
// the kind (lesson for a lesson-part movie, game otherwise).
class InterfaceActionNameParser : public IInterfaceActionNameParser {
public:
    std::unique_ptr<CapitolInterface::IElement> parse(const InterfaceAction& action) const override;
};

class InterfaceAction {
public:
    InterfaceAction() = default;
    InterfaceAction(ActionType type, std::string target, ActionSubType subType);

    ActionType type = ActionType::GAME;
    ActionSubType subType = ActionSubType::NONE;
    std::string target;

    // Created on first use when none was set.
    std::shared_ptr<IInterfaceActionNameParser> parser();
    void parser(std::shared_ptr<IInterfaceActionNameParser> p) { _parser = std::move(p); }

    std::string ToString() const;
    std::unique_ptr<CapitolInterface::IElement> parseName();

private:
    std::shared_ptr<IInterfaceActionNameParser> _parser;
};

} // namespace KivUtils::Interface::InterfacePlayList
