#pragma once
// An element of a chapter screen as the playlist sees it: a kind and a number.

namespace KivUtils::Interface::CapitolInterface {

enum class CapElementType { LESSON = 0, GAME = 1 };

class IElement {
public:
    virtual ~IElement() = default;
    virtual CapElementType getElementType() const = 0;
    virtual int getElementID() const = 0;
    virtual bool isSameElementMetadata(const IElement& b) const = 0;
};

// An element known only by its description (what an action's name parses to).
class VirtualElement : public IElement {
public:
    VirtualElement(CapElementType type, int ID) : type(type), ID(ID) {}
    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ID; }
    bool isSameElementMetadata(const IElement& b) const override {
        return b.getElementID() == ID && b.getElementType() == type;
    }

    CapElementType type;
    int ID;
};

} // namespace KivUtils::Interface::CapitolInterface
