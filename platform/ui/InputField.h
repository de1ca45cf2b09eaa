#pragma once
// A one-line text input: clicked, it takes the typing of the frame's input string at its
// caret; Backspace and Delete remove a letter, Left/Right/Home/End move the caret; Return
// (or losing the focus) ends the edit. The integer content type accepts digits and a
// leading minus only.

#include "core/Event.h"
#include "core/Ref.h"
#include "ui/Selectable.h"

#include <string>

namespace platform {

class Label;
class Image;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public IMoveHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    const std::string& text() const { return _text; }
    void text(std::string t); // raises onValueChanged when it changes
    void setTextWithoutNotify(std::string t);
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // letters; 0: no limit

    Label* textComponent() const { return _textComponent.get(); }
    void textComponent(Label* l) {
        _textComponent = l;
        refresh();
    }
    Graphic* placeholder() const { return _placeholder.get(); }
    void placeholder(Graphic* g) {
        _placeholder = g;
        refresh();
    }
    // A thin image placed as a child of the text label.
    Image* caret() const { return _caret.get(); }
    void caret(Image* i) {
        _caret = i;
        refresh();
    }

    bool isFocused() const { return _focused; }
    std::size_t caretPosition() const { return _caretPos; } // byte offset
    void activateInputField();
    void deactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void onPointerClick(PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;
    void onUpdateSelected() override;
    // While editing, the arrows move the caret: keyboard navigation leaves them alone.
    bool onMove(Vec2) override { return _focused; }

protected:
    void update() override;

private:
    void insert(const std::string& typed);
    bool accepts(std::string_view letter) const;
    void refresh();
    void changed();

    std::string _text;
    std::size_t _caretPos = 0;
    bool _focused = false;
    Ref<Label> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Image> _caret;
    double _caretStart = 0;
};

} // namespace platform
