// The 26 language tables, one per file in this folder.
#pragma once

#include "model/text_table.hpp"

namespace tessar::app {

// Declared in UiLanguage value order, the order in which text_tables in languages.cpp takes their
// addresses. A table declared here but defined in no file compiles and fails only at link time.
extern const TextTable text_table_bg;
extern const TextTable text_table_cs;
extern const TextTable text_table_da;
extern const TextTable text_table_de;
extern const TextTable text_table_el;
extern const TextTable text_table_en;
extern const TextTable text_table_es;
extern const TextTable text_table_fi;
extern const TextTable text_table_fr;
extern const TextTable text_table_hu;
extern const TextTable text_table_it;
extern const TextTable text_table_ja;
extern const TextTable text_table_ko;
extern const TextTable text_table_nl;
extern const TextTable text_table_no;
extern const TextTable text_table_pl;
extern const TextTable text_table_pt;
extern const TextTable text_table_ro;
extern const TextTable text_table_ru;
extern const TextTable text_table_sk;
extern const TextTable text_table_sl;
extern const TextTable text_table_sv;
extern const TextTable text_table_tr;
extern const TextTable text_table_uk;
// These two carry the settings codes zh_cn and zh_tw, which language_from_locale never matches as
// a two-letter subtag.
extern const TextTable text_table_zh_cn;
extern const TextTable text_table_zh_tw;

}  // namespace tessar::app
