// The mouse driver services of interrupt 33h. Coordinates are screen pixels.
#pragma once

namespace pcsim {

struct MouseState {
    int x, y;
    int buttons;  // bit 0 left, bit 1 right, bit 2 middle
};

// Service 0: reset; returns true and the button count when a mouse is present.
bool mouse_reset(int* button_count);
void mouse_show();              // service 1
void mouse_hide();              // service 2
MouseState mouse_read();        // service 3
void mouse_move(int x, int y);  // service 4
// Service 5: presses of a button since the last call, and where the last one was.
int mouse_presses(int button, int* x, int* y);
// Service 6: releases likewise.
int mouse_releases(int button, int* x, int* y);
void mouse_x_range(int minimum, int maximum);  // service 7
void mouse_y_range(int minimum, int maximum);  // service 8

}  // namespace pcsim
