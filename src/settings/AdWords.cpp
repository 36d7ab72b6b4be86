/*
 * Copies five words of the language table over the defaults of a fresh AdOverlayWords, one by one,
 * so a single empty word leaves just its own default in place.
 */
#include "settings/AdWords.h"

#include "settings/Config.h"

namespace qf {

AdOverlayWords adOverlayWords() {
    AdOverlayWords words;
    if (!Config::idioma) return words;
    const Idioma& t = *Config::idioma;
    for (auto [word, from] : {std::pair{&words.testAd, &t.anuncioPrueba}, {&words.testVideo, &t.videoPrueba},
                              {&words.closeToGoOn, &t.cerrarParaSeguir}, {&words.rewardIn, &t.recompensaEn},
                              {&words.rewardEarned, &t.recompensaGanada}})
        if (!from->empty()) *word = *from;
    return words;
}

}  // namespace qf
