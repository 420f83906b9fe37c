#include "ui/file_list.h"

#include "pcsim/console.h"
#include "pcsim/files.h"
#include "pcsim/graphics.h"

#include "core/state.h"
#include "core/text_format.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor {
namespace {

constexpr int kFirstColumn = 8;  // text grid
constexpr int kFirstRow = 7;
constexpr int kNamesPerLine = 5;
constexpr int kNamesPerBox = 24;

}  // namespace

void show_files(const std::vector<std::string>& extensions) {
    save_region(50, 46, 572, 90);
    clear_rect(50, 46, 572, 90);
    pcsim::rectangle(50, 46, 572, 90);
    std::vector<std::string> names;
    for (const std::string& extension : extensions) {
        const std::vector<std::string> found = pcsim::find_files("*." + extension);
        names.insert(names.end(), found.begin(), found.end());
    }
    pcsim::gotoxy(kFirstColumn, kFirstRow);
    int on_line = 0;
    int in_box = 0;
    for (const std::string& name : names) {
        if (in_box == kNamesPerBox) {
            pcsim::cputs("***MORE? Y/N");
            const Key k = read_key();
            if (k.extended || std::toupper(k.code) != 'Y') {
                pcsim::gotoxy(60, 11);
                pcsim::cputs(std::string(12, ' '));
                return;
            }
            clear_rect(51, 47, 571, 89);
            pcsim::gotoxy(kFirstColumn, kFirstRow);
            on_line = in_box = 0;
        }
        pcsim::cputs(pad_text(name, 12, false));
        ++in_box;
        if (++on_line == kNamesPerLine) {
            pcsim::gotoxy(kFirstColumn, pcsim::wherey() + 1);
            on_line = 0;
        } else {
            pcsim::cputs(" ");
        }
    }
}

}  // namespace vantor
