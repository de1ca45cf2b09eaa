/*
 * Forwards the pointer capture switch to plugged-in functions kept in one shared slot. Without a
 * getter or a processor, capture reads as on; without a setter, switching it does nothing.
 */
#include "interface/ui/PointerCapture.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface::UI {

namespace {
struct BackendSlot {
    PointerCapture::Backend backend;
};
PointerCapture::Backend& current() { return Common::staticSlot<BackendSlot>().backend; }
} // namespace

void PointerCapture::backend(Backend b) { current() = b; }

platform::Component* PointerCapture::processor() {
    auto& b = current();
    return b.processor ? b.processor() : nullptr;
}

bool PointerCapture::captureEvents() {
    auto& b = current();
    return b.get && processor() ? b.get() : true;
}

void PointerCapture::captureEvents(bool on) {
    if (auto& b = current(); b.set) b.set(on);
}

} // namespace KivUtils::Interface::UI
