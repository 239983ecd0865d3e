#pragma once
// Mutations that keep a scene a JSON document, so the fuzzer spends its time
// past the parser: keys deleted, values of the wrong type, huge and tiny
// numbers, deep nesting, unknown or swapped component types, dangling
// references, paths that leave the assets folder, parts copied elsewhere,
// extreme transforms, components by the thousand, controls of any size and
// references emptied.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>

namespace gh::fuzz {

// Applies one to three mutations to the document.
void MutateScene(nlohmann::json& scene, std::mt19937& random);

}  // namespace gh::fuzz
