// The native open and save dialogs: the shell's common item dialogs (IFileOpenDialog and
// IFileSaveDialog), shown modally for the program's window, which takes no input meanwhile.
#include "platform/windows/win32.hpp"

#include <objbase.h>
#include <shobjidl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_input.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/test_hooks.hpp"
#include "platform/windows/main_window.hpp"
#include "platform/windows/text.hpp"

namespace tessar::platform {
namespace {

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using ComRef = std::unique_ptr<T, ComRelease>;

// The dialogs want a single-threaded apartment on the calling (user-interface) thread. Once;
// never undone, as the thread lives as long as the program.
void ensure_com() {
    static const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)result;  // S_FALSE or a different mode already chosen: the dialog is tried anyway
}

template <typename Dialog>
ComRef<Dialog> create_dialog(REFCLSID clsid, REFIID iid) {
    ensure_com();
    void* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, &object))) return nullptr;
    return ComRef<Dialog>(static_cast<Dialog*>(object));
}

// Sets the file types ("*.txt;*.csv"; "*" is every file), shows the dialog and reads the path.
std::optional<std::filesystem::path> run(IFileDialog& dialog, std::span<const FileFilter> filters) {
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    for (const FileFilter& filter : filters) {
        std::wstring pattern;
        for (const std::string& extension : filter.extensions) {
            if (!pattern.empty()) pattern += L';';
            pattern += extension == "*" ? std::wstring(L"*.*") : L"*." + windows::widen(extension);
        }
        names.push_back(windows::widen(filter.name));
        patterns.push_back(std::move(pattern));
    }
    std::vector<COMDLG_FILTERSPEC> specs;
    for (std::size_t i = 0; i < names.size(); ++i) specs.push_back({names[i].c_str(), patterns[i].c_str()});
    if (!specs.empty()) {
        dialog.SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
        dialog.SetFileTypeIndex(1);  // one-based: the first filter
    }
    FILEOPENDIALOGOPTIONS options = 0;
    if (SUCCEEDED(dialog.GetOptions(&options))) dialog.SetOptions(options | FOS_FORCEFILESYSTEM);

    // Owned by the program's window, which the dialog disables while it is open, so that a click
    // or key given to it then is not carried out afterwards. Cancelling gives
    // HRESULT_FROM_WIN32(ERROR_CANCELLED); every failure counts as no choice.
    DialogInputGuard input_guard;
    const HRESULT shown = dialog.Show(windows::main_window());
    windows::drop_queued_input();
    input_guard.drop_input_given_meanwhile();
    if (FAILED(shown)) return std::nullopt;
    IShellItem* raw_item = nullptr;
    if (FAILED(dialog.GetResult(&raw_item)) || raw_item == nullptr) return std::nullopt;
    const ComRef<IShellItem> item(raw_item);
    PWSTR chosen = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) || chosen == nullptr) return std::nullopt;
    // Kept as UTF-16, the file system's own form: no name is lost on the way to opening it;
    // u8string() gives its UTF-8.
    std::filesystem::path path{std::wstring(chosen)};
    CoTaskMemFree(chosen);
    return path;
}

}  // namespace

std::optional<std::filesystem::path> open_file_dialog(std::span<const FileFilter> filters) {
    if (const FileDialogHook& hook = file_dialog_hook_for_tests()) return hook({false, filters, {}, {}});
    const auto dialog = create_dialog<IFileOpenDialog>(CLSID_FileOpenDialog, IID_IFileOpenDialog);
    if (!dialog) return std::nullopt;
    return run(*dialog, filters);
}

std::optional<std::filesystem::path> save_file_dialog(std::span<const FileFilter> filters,
                                                      std::string_view default_name,
                                                      std::string_view default_extension) {
    if (const FileDialogHook& hook = file_dialog_hook_for_tests()) {
        return hook({true, filters, default_name, default_extension});
    }
    const auto dialog = create_dialog<IFileSaveDialog>(CLSID_FileSaveDialog, IID_IFileSaveDialog);
    if (!dialog) return std::nullopt;
    dialog->SetFileName(windows::widen(default_name).c_str());
    // Appended to a name typed without an extension (the dialog may use the chosen type's).
    dialog->SetDefaultExtension(windows::widen(default_extension).c_str());
    return run(*dialog, filters);
}

}  // namespace tessar::platform
