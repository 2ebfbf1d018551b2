#pragma once
// What this processor can do beyond the build's baseline, asked once: the
// pixel loops take their widest way where it has one.
namespace platform::gfx {

inline bool haveAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
#else
  return false;
#endif
}

}  // namespace platform::gfx
