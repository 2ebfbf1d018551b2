/*
 * Multiplies up from 1, stopping after nine steps before int overflows.
 */
#include "frame/base/power_of_ten.h"

int powerOfTen(int n) {
    int value = 1;
    for (int i = 0; i < n && i < 9; ++i) value *= 10;
    return value;
}
