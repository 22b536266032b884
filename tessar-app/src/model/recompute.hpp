// The recompute every mode runs once a frame, right after its input card is drawn, so that this
// frame's edits show in this frame's results:
//
//   1. build the key of the inputs (their raw texts, so a blank changes it too);
//   2. the same key as stored: nothing to do, the stored outcome stands;
//   3. otherwise store the key, reset the result and the error,
//   4. parse the inputs and compute: a result, or the error text in the current language.
//
// A language change empties the stored key of each mode that holds an error (language_changed in
// model/app.hpp), so the next frame builds that error text again.
//
// An input too large for the memory left (a failed allocation, or a size past what a container
// can hold) ends in step 4 with no result and the error err_out_of_memory; the other modes and
// the rest of the program go on.
#pragma once

#include <expected>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/text_table.hpp"

namespace tessar::app {

// `key` is a built std::string or, for a mode keyed by its text alone, that text (copied only when
// it changed). `compute` is called only when the key changed and returns
// std::expected<Result, std::string>: the new result (Result{} when the inputs ask for none) or
// the error text. True when the key changed.
template <typename Key, typename Result, typename Compute>
bool recompute_on_change(std::string& stored_key, Key&& key, Result& result,
                         std::optional<std::string>& error, const TextTable& texts, Compute&& compute) {
    if (stored_key == key) return false;
    bool out_of_memory = false;
    try {
        stored_key = std::forward<Key>(key);
        result = Result{};
        error.reset();
        std::expected<Result, std::string> computed = std::forward<Compute>(compute)();
        if (computed) {
            result = std::move(*computed);
        } else {
            error = std::move(computed.error());
        }
    } catch (const std::bad_alloc&) {
        out_of_memory = true;
    } catch (const std::length_error&) {
        out_of_memory = true;
    }
    if (out_of_memory) {
        // What the compute had built is gone with its stack, so the memory for the text is free.
        result = Result{};
        error = std::string(texts[err_out_of_memory]);
    }
    return true;
}

}  // namespace tessar::app
