#pragma once
// 10 to the power n as an integer: 1 for n of 0 or less; held at the largest
// power of ten an int holds (10^9) when n is larger.
int powerOfTen(int n);
