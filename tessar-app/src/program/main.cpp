// The program's entry: marks the process, decodes the icon, builds the window options and hands
// control to the platform's runner until the window closes.
#include <cstdio>
#include <cstdlib>

#include "program/create_app.hpp"
#include "views/embedded.hpp"
#include "platform/desktop.hpp"
#include "platform/message_box.hpp"
#include "platform/process.hpp"
#include "platform/runner.hpp"
#include "program/startup.hpp"

namespace {

int run_program() {
    using namespace tessar;

    platform::keep_freed_memory();

    // Marks the running process only; a second copy still starts.
    platform::create_named_mutex(app::app_name);

    std::optional<platform::RgbaImage> icon = app::decode_icon(app::embedded::icon_png());
    if (!icon) {
        // The icon is part of the build: failing to decode it is a defect, not a user's problem.
        std::fputs("failed to load icon\n", stderr);
        std::exit(EXIT_FAILURE);
    }

    const platform::WindowOptions options =
        app::window_options(std::move(*icon), platform::desktop_work_area());

    const auto result = platform::run_native(app::app_name, options, [](platform::CreationContext& context) {
        return app::create_app(context);
    });
    if (!result) {
        platform::show_error_message(app::app_name, app::start_failure_text(result.error()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

#if defined(_WIN32)
// -municode: the wide-character entry point. The program reads no arguments.
extern "C" int wmain(int, wchar_t**) { return run_program(); }
#else
int main() { return run_program(); }
#endif
