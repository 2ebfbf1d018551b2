/*
 * Reports the keyboard as not ready; polling and releasing do nothing.
 */
#include "frame/pc_keyboard.h"

bool initKeyboard() { return false; }
void pollKeyboard() {}
void releaseKeyboard() {}
