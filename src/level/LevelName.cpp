/*
 * Accepts a scene name only if its length, letter, digits and range all fit, and otherwise returns
 * nothing.
 */
#include "level/LevelName.h"

namespace qf {

std::optional<LevelName> LevelName::parse(const std::string& scene) {
    // At most three digits get through, so numero stays below 1000 and cannot overflow.
    if (scene.size() < 2 || scene.size() > 4) return std::nullopt;
    const char letra = scene[0];
    if (letra != 'A' && letra != 'B' && letra != 'C') return std::nullopt;
    int numero = 0;
    for (size_t i = 1; i < scene.size(); ++i) {
        if (scene[i] < '0' || scene[i] > '9') return std::nullopt;
        numero = numero * 10 + (scene[i] - '0');
    }
    if (numero < 1 || numero > kLevelsPerWorld) return std::nullopt;
    return LevelName{letra, numero};
}

}  // namespace qf
