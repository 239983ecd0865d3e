// gh_course: the course of one campaign map, for the scene generator.
//
//   gh_course < REQUEST > COURSE
//
// REQUEST is a JSON object: "recipe" (seed, length, hills {amplitude,
// wavelength, growth}, ravines [[x0, x1, depth]...], tunnels [[x0, x1]...],
// kickers [[x0, run, rise]...], hazards {kind: density}), "theme" (groundFill,
// groundOutline, groundTile, bridgeColour, props [[sprite, [width, height]]...])
// and "firstId", the first object id free in the scene the course joins.
// COURSE is {"objects": [...], "hazards": {kind: count}, "steepestClimb": degrees}.
// A fault in the request is named on stderr (exit 1); a course with no ground
// for a kind of hazard it asks for says so (exit 2).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "course/map_course.h"
#include "course/python_number.h"

namespace {

using gh::course::CourseTheme;
using gh::course::MapRecipe;
using Json = nlohmann::json;

// Thrown for any fault the readers below find in the request; main's std::exception handler prints
// the message and turns it into exit code 1.
struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The check has to come first, because nlohmann's const operator[] does not insert a missing key
// and its behaviour is undefined then. The result is a reference into the parsed document, so it
// is valid only while that document lives.
const Json& Field(const Json& object, const char* key, const char* where) {
  if (!object.is_object() || !object.contains(key))
    throw RequestError(std::string(where) + " has no \"" + key + "\"");
  return object[key];
}

// Integers and reals both pass and come back as double; null, booleans and digits in quotes are
// refused, with the offending value quoted through dump().
double Number(const Json& value, const std::string& what) {
  if (!value.is_number()) throw RequestError(what + " must be a number, not " + value.dump());
  return value.get<double>();
}

std::string Text(const Json& value, const std::string& what) {
  if (!value.is_string()) throw RequestError(what + " must be text, not " + value.dump());
  return value.get<std::string>();
}

// Rows of `width` numbers each, as the recipe's ravines, tunnels and kickers.
std::vector<std::vector<double>> Rows(const Json& recipe, const char* key, size_t width) {
  std::vector<std::vector<double>> rows;
  // A missing key means no rows, but a key that is present with anything other than a list, even
  // null, is an error.
  if (!recipe.contains(key)) return rows;
  const Json& list = recipe[key];
  const std::string what = std::string("recipe ") + key;
  if (!list.is_array()) throw RequestError(what + " must be a list");
  for (const Json& row : list) {
    // The exact width is what lets ReadRecipe index v[0] to v[2] without checks of its own.
    if (!row.is_array() || row.size() != width)
      throw RequestError(what + " must hold rows of " + std::to_string(width) + " numbers");
    std::vector<double> values;
    for (const Json& v : row) values.push_back(Number(v, what));
    rows.push_back(values);
  }
  return rows;
}

// Only seed and length are required. Whatever else the request leaves out keeps the value
// MapRecipe starts with, and the first fault found ends the reading.
MapRecipe ReadRecipe(const Json& recipe) {
  MapRecipe r;
  const Json& seed = Field(recipe, "seed", "recipe");
  if (!seed.is_number_integer()) throw RequestError("recipe seed must be a whole number, not " + seed.dump());
  r.seed = seed.get<int64_t>();
  const Json& length = Field(recipe, "length", "recipe");
  // The type test short-circuits the range tests, so get is never called on text. A length written
  // as 500.0 is refused too, since the parser stores it as a float.
  if (!length.is_number_integer() || length.get<int64_t>() < 1 || length.get<int64_t>() > 1000000)
    throw RequestError("recipe length must be a whole number of metres, not " + length.dump());
  r.length = length.get<int>();
  if (recipe.contains("hills")) {
    const Json& hills = recipe["hills"];
    if (!hills.is_object()) throw RequestError("recipe hills must be an object");
    if (hills.contains("amplitude")) r.hills.amplitude = Number(hills["amplitude"], "hills amplitude");
    if (hills.contains("wavelength")) r.hills.wavelength = Number(hills["wavelength"], "hills wavelength");
    if (hills.contains("growth")) r.hills.growth = Number(hills["growth"], "hills growth");
  }
  for (const auto& v : Rows(recipe, "ravines", 3)) r.ravines.push_back({v[0], v[1], v[2]});
  for (const auto& v : Rows(recipe, "tunnels", 2)) r.tunnels.push_back({v[0], v[1]});
  for (const auto& v : Rows(recipe, "kickers", 3)) r.kickers.push_back({v[0], v[1], v[2]});
  if (recipe.contains("hazards")) {
    const Json& hazards = recipe["hazards"];
    if (!hazards.is_object()) throw RequestError("recipe hazards must be an object");
    // Walks the known kinds rather than the request's keys, so a misspelt hazard name is ignored
    // without an error. The kind number is the slot in density, as it is in facts.hazards when
    // main prints the counts.
    for (int kind = 0; kind < gh::course::kHazardKinds; ++kind) {
      const char* name = gh::course::HazardKindName(kind);
      if (hazards.contains(name))
        r.density[static_cast<size_t>(kind)] = Number(hazards[name], std::string("hazards ") + name);
    }
  }
  return r;
}

// Unlike the recipe, a theme has no optional parts: each field read here must be present.
CourseTheme ReadTheme(const Json& theme) {
  CourseTheme t;
  t.ground.fill = Text(Field(theme, "groundFill", "theme"), "theme groundFill");
  t.ground.outline = Text(Field(theme, "groundOutline", "theme"), "theme groundOutline");
  t.ground.tile = Text(Field(theme, "groundTile", "theme"), "theme groundTile");
  t.bridgeColour = Text(Field(theme, "bridgeColour", "theme"), "theme bridgeColour");
  const Json& props = Field(theme, "props", "theme");
  if (!props.is_array() || props.empty())
    throw RequestError("theme props must be a list of at least one prop");
  for (const Json& p : props) {
    // The order of the tests matters: p[1] is looked at only once p is known to be an array of
    // two. ["rock", [2, 1.5]] passes, ["rock", 2, 1.5] does not.
    if (!p.is_array() || p.size() != 2 || !p[1].is_array() || p[1].size() != 2)
      throw RequestError("a theme prop must be [sprite, [width, height]], not " + p.dump());
    t.props.push_back({Text(p[0], "a prop's sprite"), Number(p[1][0], "a prop's width"),
                       Number(p[1][1], "a prop's height")});
  }
  // Only lower-case hex passes: "#a0b1c2" is accepted, "#A0B1C2" and "#abc" are refused.
  // groundTile is left out because it is not held to the colour form.
  for (const std::string* colour : {&t.ground.fill, &t.ground.outline, &t.bridgeColour})
    if (colour->size() != 7 || (*colour)[0] != '#' ||
        colour->find_first_not_of("0123456789abcdef", 1) != std::string::npos)
      throw RequestError("theme colour " + *colour + " must be \"#rrggbb\"");
  return t;
}

}  // namespace

int main() {
  try {
    // The extra parentheses round the first iterator stop the line from being read as a function
    // declaration.
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test reports like any other request fault.
    const Json request = Json::parse(input, nullptr, false);
    if (request.is_discarded() || !request.is_object())
      throw RequestError("the request is not a JSON object");
    const MapRecipe recipe = ReadRecipe(Field(request, "recipe", "the request"));
    const CourseTheme theme = ReadTheme(Field(request, "theme", "the request"));
    const Json& firstId = Field(request, "firstId", "the request");
    // The upper bound also keeps the later get<int>() within range.
    if (!firstId.is_number_integer() || firstId.get<int64_t>() < 1 || firstId.get<int64_t>() > 100000000)
      throw RequestError("firstId must be a whole number from 1, not " + firstId.dump());

    gh::course::SceneWriter scene(firstId.get<int>());
    const gh::course::MapCourseFacts facts = gh::course::AddMapCourse(scene, recipe, theme);
    // The reply is built whole in memory and written only at the end, so a request that throws
    // leaves stdout empty.
    std::string out = "{\"objects\":" + scene.ListText() + ",\"hazards\":{";
    for (int kind = 0; kind < gh::course::kHazardKinds; ++kind) {
      // A comma goes before each kind except kind 0, which leaves none trailing.
      if (kind) out += ',';
      out += '"';
      out += gh::course::HazardKindName(kind);
      out += "\":" + std::to_string(facts.hazards[static_cast<size_t>(kind)]);
    }
    out += "},\"steepestClimb\":";
    gh::course::AppendReal(out, facts.steepestClimb);
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const gh::course::NoSpot& e) {
    // This handler stands ahead of the std::exception one because handlers are tried in order, and
    // exit code 2 must stay distinct from a faulty request.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gh_course: %s\n", e.what());
    return 1;
  }
}
