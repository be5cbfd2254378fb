#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the prepared artwork of a picture is looked for, relative to the
// pictures folder, most particular first. The first file that exists is
// drawn; the placeholder box only when none does.
//
//   @SCREEN/NAME/...   a picture whose name is reused on several screens
//                      with different artwork (the council pages' entries)
//   NAME/...           the element's full name (a child is parent.child)
//   FAMILY/...         NAME with the number of its first part written "#"
//                      (mk7 -> mk#, zen3.hito -> zen#.hito), so the 27
//                      slots share one set of files
//
// and within each, for a child, PARENT_STATE/STATE.png before STATE.png,
// so that a face can be drawn to fit the sprite it sits on.
namespace harvest::platform {

std::vector<std::string> pictureFileCandidates(std::string_view screen, std::string_view name,
                                               std::optional<int> parentState, int state);

// The family name of a picture name ("mk7" -> "mk#", "zen3.hito" ->
// "zen#.hito"), or nothing when its first part does not end in a number.
std::optional<std::string> pictureFamily(std::string_view name);

}  // namespace harvest::platform
