/*
 * Keeps the edited string and a caret stored as a byte offset, and mirrors both into a label, a
 * placeholder and a caret image. A click or a selection leads to activateInputField; while
 * focused, onUpdateSelected turns the frame's keys and typed string into edits; Return, Escape or
 * deselection leads to deactivateInputField. Typed edits end in changed, which refreshes the
 * visuals before it raises onValueChanged, while caret moves only refresh.
 */
#include "ui/InputField.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Time.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Utf8.h"

#include <cmath>

namespace platform {

namespace {
double now() {
    return Engine::currentOrNull() ? Time::unscaledTime() : 0;
}
} // namespace

void InputField::text(std::string t) {
    // An equal string returns before the event, so a listener that writes the same value back does
    // not loop.
    if (t == _text) return;
    _text = std::move(t);
    // std::string::insert throws for a position past the end, so a shorter text pulls the caret
    // back.
    if (_caretPos > _text.size()) _caretPos = _text.size();
    changed();
}

void InputField::setTextWithoutNotify(std::string t) {
    _text = std::move(t);
    if (_caretPos > _text.size()) _caretPos = _text.size();
    refresh();
}

void InputField::changed() {
    refresh();
    onValueChanged.raise(_text);
}

void InputField::refresh() {
    Label* l = _textComponent.get();
    float textWidth = 0, caretX = 0, boxWidth = 0;
    if (l) {
        l->richText(false);
        l->text(_text);
        if (FontPtr f = l->font()) {
            int px = int(std::lround(l->fontSize()));
            textWidth = f->measure(_text, px);
            caretX = f->measure(std::string_view(_text).substr(0, _caretPos), px);
        }
        boxWidth = rectTransformOf(l->sceneObject()).rect().width;
        // A text longer than the field shows its end, where the typing happens.
        bool tooLong = textWidth > boxWidth;
        l->alignment(tooLong ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
        // Right-aligned text starts at boxWidth - textWidth, negative here: with a box of 100, a
        // text of 140 and a caret 120 along it, the caret lands at 80.
        if (tooLong) caretX += boxWidth - textWidth;
    }
    if (auto* p = _placeholder.get()) p->enabled(_text.empty() && !_focused);
    if (auto* c = _caret.get()) {
        c->enabled(_focused);
        if (_focused && l) {
            // The caret is a child of the label, after the letters before it.
            RectTransform& cr = rectTransformOf(c->sceneObject());
            cr.anchors({0, 0.5f}, {0, 0.5f});
            cr.pivot({0, 0.5f});
            cr.sizeDelta({2, l->fontSize()});
            // A caret in the hidden start of a long text would come out negative, so it is held at
            // the left edge.
            cr.anchoredPosition({std::max(0.0f, caretX), 0});
        }
    }
}

bool InputField::accepts(std::string_view letter) const {
    if (contentType == ContentType::Standard) return letter != "\n" && letter != "\r";
    if (letter.size() != 1) return false;
    char c = letter[0];
    // A digit may not go before an existing minus, and a minus is taken only at the start when
    // there is none yet: -5 can be typed, 5- and --5 cannot.
    if (c >= '0' && c <= '9') return !(_caretPos == 0 && !_text.empty() && _text[0] == '-');
    return c == '-' && _caretPos == 0 && (_text.empty() || _text[0] != '-');
}

void InputField::insert(const std::string& typed) {
    bool any = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = utf8::letterLength(static_cast<unsigned char>(typed[i]));
        std::string letter = typed.substr(i, n);
        i += n;
        // Reaching the limit drops the rest of the typed string, whereas a letter that is not
        // accepted is skipped and the loop goes on.
        if (characterLimit > 0 && int(utf8::letterCount(_text)) >= characterLimit) break;
        if (!accepts(letter)) continue;
        _text.insert(_caretPos, letter);
        _caretPos += letter.size();
        any = true;
    }
    // One event covers the whole typed string, however many letters went in.
    if (any) changed();
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    // Activating a field that is already being edited leaves its caret in place; only a fresh
    // focus moves it to the end and restarts the blink.
    if (!_focused) {
        _focused = true;
        _caretPos = _text.size();
        _caretStart = now();
    }
    refresh();
}

void InputField::deactivateInputField() {
    if (!_focused) return;
    // Cleared before the event is raised, so a deselection that follows returns early and
    // onEndEdit is not raised twice for one edit.
    _focused = false;
    refresh();
    onEndEdit.raise(_text);
}

void InputField::onPointerClick(PointerEventData&) {
    activateInputField();
}

void InputField::onSelect() {
    Selectable::onSelect();
    activateInputField();
}

void InputField::onDeselect() {
    Selectable::onDeselect();
    deactivateInputField();
}

void InputField::onUpdateSelected() {
    if (!_focused) return;
    const InputState& in = Input::state();
    if (in.getKeyDown(KeyCode::Return) || in.getKeyDown(KeyCode::KeypadEnter) ||
        in.getKeyDown(KeyCode::Escape)) {
        deactivateInputField();
        // An onEndEdit listener may have selected something else by now, so the selection is
        // cleared only if it is still this field.
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &sceneObject())
            es->setSelectedGameObject(nullptr);
        return;
    }
    bool moved = false;
    if (in.getKeyDown(KeyCode::Backspace) && _caretPos > 0) {
        std::size_t p = utf8::previousLetter(_text, _caretPos);
        _text.erase(p, _caretPos - p);
        _caretPos = p;
        changed();
    }
    if (in.getKeyDown(KeyCode::Delete) && _caretPos < _text.size()) {
        _text.erase(_caretPos, utf8::letterLength(static_cast<unsigned char>(_text[_caretPos])));
        changed();
    }
    if (in.getKeyDown(KeyCode::LeftArrow) && _caretPos > 0) {
        _caretPos = utf8::previousLetter(_text, _caretPos);
        moved = true;
    }
    if (in.getKeyDown(KeyCode::RightArrow) && _caretPos < _text.size()) {
        _caretPos += utf8::letterLength(static_cast<unsigned char>(_text[_caretPos]));
        moved = true;
    }
    if (in.getKeyDown(KeyCode::Home)) _caretPos = 0, moved = true;
    if (in.getKeyDown(KeyCode::End)) _caretPos = _text.size(), moved = true;
    // Typed letters go in after the keys are handled, so Home and a letter in the same frame put
    // the letter at the start.
    if (!in.inputString().empty()) insert(in.inputString());
    if (moved) {
        // Restarting the blink keeps the caret visible right after it moves.
        _caretStart = now();
        refresh();
    }
}

void InputField::update() {
    Selectable::update();
    if (auto* c = _caret.get(); c && _focused) {
        // Blinks twice a second, shown first.
        double t = now() - _caretStart;
        c->alpha(std::fmod(t, 1.0) < 0.5 ? 1.0f : 0.0f);
    }
}

} // namespace platform
