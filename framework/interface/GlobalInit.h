#pragma once
// The start-up component of the first scene: brings the application's services up in a
// fixed order and then hands over to the logo movie.

#include "common/TemplateObject.h"
#include "core/Component.h"
#include "core/Routine.h"
#include "interface/navigation/Navigator.h"
#include "interface/standalone/VersionCheckState.h"

#include <functional>

class ServicesInit;

namespace KivUtils::Interface {

class GlobalInit : public platform::Component {
public:
    static constexpr const char* LOGO_MOVIE = "logo.mp4";
    static constexpr const char* PLAYER_SCENE = "VideoPlayer";
    static constexpr const char* PRIVACY_POLICY_SCENE = "PrivacyPolicy";

    // The loading screen template that the start-up hands to the navigator; T is the
    // component kind on its instances that implements ILoadingScreen. Without one the
    // navigator loads scenes directly.
    template <class T> void setLoadingScreenTemplate(Common::TemplateObject templ) {
        _loadingScreenTemplate = std::move(templ);
        _giveTemplate = [](Navigation::Navigator& nav, const Common::TemplateObject& t) {
            nav.template setLoadingScreenTemplate<T>(t);
        };
    }
    const Common::TemplateObject& loadingScreenTemplate() const { return _loadingScreenTemplate; }

    void OnServicesInitComplete(bool result);
    platform::Routine DoGlobalInit();
    void versionCheckDone(Standalone::VersionCheckState state);
    void openLogo();
    // The logo's movie configuration, as the start-up and the main interface's retry record it.
    static void recordLogoMovie();
    void loadPrivacyPolicy();

protected:
    void awake() override;
    // The services starter it adds to its object; tests give one of their own.
    virtual ServicesInit& addServicesInit();

private:
    Common::TemplateObject _loadingScreenTemplate;
    // Knows T; the template itself is read from _loadingScreenTemplate when it is handed over.
    void (*_giveTemplate)(Navigation::Navigator&, const Common::TemplateObject&) = nullptr;
};

} // namespace KivUtils::Interface
