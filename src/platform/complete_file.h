// Files that appear complete or not at all: written beside their place under a hidden name,
// then renamed into it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace tessal::platform {

// Writes the content into the open file; empty on success, else the reason it could not.
using ContentWriter = std::function<std::string(std::FILE* file)>;

// Writes `path` through `write`: into a new hidden file in the same folder (named after the
// target, shortened where the target's name leaves no room), flushed to the disk, then renamed
// to `path`. When anything fails, or SIGTERM, SIGINT or SIGHUP ends the program meanwhile, the
// hidden file is removed and an existing file at `path` keeps its content. The new file gets
// the permissions of any newly made file. A target that is there and is not a regular file (a
// device such as /dev/stdout, a pipe) is written in place instead, as nothing may be renamed onto
// it. Returns empty on success, else "cannot write PATH: REASON".
std::string WriteCompleteFile(const std::string& path, const ContentWriter& write);

}  // namespace tessal::platform
