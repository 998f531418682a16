// The hover handlers of the main window. None changes the wait pointer.
#include "window/Form1.h"

namespace orvanel::window {

void Form1::Form_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Frame1_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Frame2_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Frame3_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Option1_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Option2_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::Text1_MouseMove() { pointer_.hover(Pointer::Default); }
void Form1::PushButton_MouseMove() { pointer_.hover(Pointer::Hand); }

}  // namespace orvanel::window
