#include "program/create_app.hpp"

#include <string>
#include <vector>

#include "model/app.hpp"
#include "model/languages.hpp"
#include "model/settings.hpp"
#include "platform/user_environment.hpp"
#include "views/frame.hpp"
#include "views/tab_focus_hold.hpp"
#include "views/theme.hpp"

namespace tessar::app {

namespace {

// The App as the runner drives it.
class RunningApp final : public platform::AppInterface {
public:
    // Both runners call the hook just before ImGui::NewFrame and update just after it.
    void raw_input_hook() override { tab_hold_.before_new_frame(); }
    void update(platform::RunnerContext& runner) override {
        tab_hold_.after_new_frame();
        update_frame(app, runner);
    }
    void on_exit() override { save_settings(app); }

    App app;

private:
    TabFocusHold tab_hold_;
};

}  // namespace

std::unique_ptr<platform::AppInterface> create_app(platform::CreationContext& /*context*/) {
    // Image loaders: the toolkit decodes no images of ours beyond the window icon, which
    // start-up decodes itself, so there is nothing to install here.
    setup_fonts();
    setup_text_styles();
    auto running = std::make_unique<RunningApp>();
    App& app = running->app;
    const std::vector<std::string> languages = platform::preferred_ui_languages();
    if (!languages.empty()) app.selected_language = language_from_locale(languages.front());
    read_settings(app);
    return running;
}

}  // namespace tessar::app
