#include "program/create_app.hpp"

#include <string>
#include <vector>

#include "model/app.hpp"
#include "model/languages.hpp"
#include "model/settings.hpp"
#include "platform/user_environment.hpp"
#include "views/frame.hpp"
#include "views/theme.hpp"

namespace tessar::app {

namespace {

// The App as the runner drives it.
class RunningApp final : public platform::AppInterface {
public:
    void update(platform::RunnerContext& runner) override { update_frame(app, runner); }
    void on_exit() override { save_settings(app); }

    App app;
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
    apply_theme(app.dark_theme);
    return running;
}

}  // namespace tessar::app
