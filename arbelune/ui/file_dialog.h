// The choice of an output file: its type (none, plain text, MYSTAT, workbench design file)
// and its name of up to eight characters.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace arbelune {

struct FileChoice {
    int type = -1;     // 0..3, or -1 when cancelled
    std::string name;  // with the extension of the type
};

class FileDialog : public Dialog {
public:
    // Reads and writes mouse.
    FileDialog(int x, int y, int width, int height, DialogColours colours, int type, const std::string& name);
    // Reads and writes mouse.
    FileChoice run();

    static constexpr int kNameField = 4;
    static constexpr int kOk = 5;
    static constexpr int kCancel = 6;

protected:
    // These four read mouse.
    void draw_item(int index, bool focused) override;
    std::optional<int> hit_test(int x, int y) override;
    std::optional<int> key_result(int key) override;
    std::optional<int> other_key(const InputEvent& event) override;

private:
    int mark_x() const { return x_ + width_ / 10; }
    int choice_y(int index) const { return y_ + (index + 1) * height_ / 5; }
    // Reads mouse.
    void select(int type);
    // Edits the name from empty, with a first key already typed when first_key >= 0. Reads
    // mouse.
    void edit_name(int first_key);
    // The name in a colour; the fill colour erases it.
    void draw_name(int colour) const;

    int type_;
    std::string name_;
};

}  // namespace arbelune
