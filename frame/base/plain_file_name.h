#pragma once
// The one rule for the names of files the pilot or the plans name (company
// routes, exported host plans): a plain file name inside its folder, never a
// path. No '/', '\\', ':', control character, leading '.' or "..", not
// empty, at most kMaxPlainFileNameLength characters (so "<name>.rte" stays
// within the route list's 99 characters).
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxPlainFileNameLength = 95;

bool isPlainFileName(std::string_view name);

// A name built from plan or host texts made to keep the rule: each character
// that breaks it becomes '_', a leading '.' and the second '.' of ".." too,
// an empty name is "_", and a longer one is cut.
std::string toPlainFileName(std::string_view name);
