#include "art/CharacterPictures.h"

namespace qf::art {

namespace {

// Colour with coverage, premultiplied, so that layers stack front over back.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
};
// `colour` at `light`, covering what is under it where the shape `d` is (antialiased over `px`).
Paint over(Paint under, float d, float px, Rgb colour, float light = 1) {
    const float c = fill(d, px).alpha;
    return {colour.r * light * c + under.r * (1 - c), colour.g * light * c + under.g * (1 - c),
            colour.b * light * c + under.b * (1 - c), c + under.a * (1 - c)};
}
Sample toSample(Paint p) {
    if (p.a <= 0) return {0};
    return {p.a, 1, {p.r / p.a, p.g / p.a, p.b / p.a}};
}
Rgb darker(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

struct Character {
    Rgb skin;
    float gloss = 0.25f;   // strength of the highlight: a slippery ball shines
    bool band = false;     // a darker belt round the middle: a heavy ball
    bool speckles = false; // a rough skin: a ball that grips
    // Features in ball units (the ball has radius 1 here): eyes, mouth, brows.
    std::function<float(P)> face;
    // What stands out of the ball, drawn behind it (ears, antennae) and in front (hats, visors).
    std::function<Paint(P p, float px, Paint under)> behind = [](P, float, Paint u) { return u; };
    std::function<Paint(P p, float px, Paint under)> front = [](P, float, Paint u) { return u; };
};

Recipe draw(Character c) {
    return {256, 256, [c](P p, float px) {
                Paint out = c.behind(p, px, Paint{});
                const P q = p * (1 / kBallRadius);  // ball units
                const float ball = len(q) - 1;
                const P lightDir{-0.55f, 0.83f};
                float light = 0.72f + 0.28f * clamp01(0.5f + 0.6f * dot(q, lightDir));
                if (c.band && std::fabs(q.y + 0.05f) < 0.13f) light *= 0.78f;
                if (c.speckles) {
                    const float n = std::sin(q.x * 37) * std::sin(q.y * 41) + std::sin((q.x + q.y) * 23);
                    if (n > 1.3f) light *= 0.85f;
                }
                const float shine = clamp01(1 - len(q - P{-0.38f, 0.42f}) / 0.3f);
                Rgb skin = mix(c.skin, Rgb{1, 1, 1}, c.gloss * shine * shine);
                out = over(out, ball * kBallRadius, px, skin, light);
                // Features only on the ball, in a deep shade of its own colour.
                if (ball < 0) out = over(out, std::max(c.face(q), ball) * kBallRadius, px, darker(c.skin, 0.18f));
                return toSample(c.front(p, px, out));
            }};
}

float smile(P p, P c, float r) { return std::max(std::fabs(len(p - c) - r) - 0.055f, sdWedge(p, c, 205, 335)); }
float closedEye(P p, P c) { return std::max(std::fabs(len(p - c) - 0.13f) - 0.04f, sdWedge(p, c, 200, 340)); }
float dots(P p, float y, float r) { return unite(sdCircle(p, {-0.32f, y}, r), sdCircle(p, {0.32f, y}, r)); }

}  // namespace

void addCharacterPictures(Recipes& m) {
    // 1, Pompón: sunny yellow, a smile, a white pompom on top.
    Character pompon;
    pompon.skin = {1, 0.8f, 0.28f};
    pompon.face = [](P q) { return unite(dots(q, 0.2f, 0.13f), smile(q, {0, 0.02f}, 0.45f)); };
    pompon.behind = [](P p, float px, Paint u) {
        u = over(u, sdCircle(p, {-0.1f, 0.74f}, 0.1f), px, {1, 0.93f, 0.8f}, 0.9f);
        u = over(u, sdCircle(p, {0.12f, 0.76f}, 0.1f), px, {1, 0.93f, 0.8f}, 0.9f);
        return over(u, sdCircle(p, {0.01f, 0.82f}, 0.12f), px, {1, 0.97f, 0.9f});
    };
    m["ball"] = draw(pompon);

    // 2, Chispa: coral red, a dark visor across the eyes with a glint, a grin, a crest of sparks.
    Character chispa;
    chispa.skin = {0.98f, 0.42f, 0.32f};
    chispa.face = [](P q) { return smile(q, {0.08f, -0.05f}, 0.35f); };
    chispa.behind = [](P p, float px, Paint u) {
        const P q = p * (1 / kBallRadius);
        float d = 1e9f;
        for (float x : {-0.3f, 0.0f, 0.3f})
            d = unite(d, sdPolygon(q, {{x - 0.16f, 0.85f}, {x + 0.05f, 1.3f}, {x + 0.16f, 0.85f}}));
        return over(u, d * kBallRadius, px, {1, 0.78f, 0.3f});
    };
    chispa.front = [](P p, float px, Paint u) {
        const P q = p * (1 / kBallRadius);
        const float visor = sdRoundBox(q, {0, 0.22f}, {1.06f, 0.2f}, 0.16f) * kBallRadius;
        u = over(u, visor, px, {0.12f, 0.14f, 0.22f});
        return over(u, sdSegment(q, {-0.5f, 0.29f}, {-0.2f, 0.29f}, 0.035f) * kBallRadius, px, {0.55f, 0.85f, 1});
    };
    m["ball_cool"] = draw(chispa);

    // 3, Guiño: light pink, the lightest and bounciest, winking, with two long springy ears.
    Character guino;
    guino.skin = {1, 0.62f, 0.8f};
    guino.gloss = 0.3f;
    guino.face = [](P q) {
        return unite(unite(sdCircle(q, {-0.32f, 0.2f}, 0.13f), closedEye(q, {0.32f, 0.24f})), smile(q, {0, 0.02f}, 0.45f));
    };
    guino.behind = [](P p, float px, Paint u) {
        for (float s : {-1.0f, 1.0f}) {
            const P tip{0.42f * s, 0.95f}, root{0.24f * s, 0.5f};
            u = over(u, sdSegment(p, root, tip, 0.12f), px, {1, 0.62f, 0.8f}, 0.9f);
            u = over(u, sdSegment(p, root + P{0, 0.05f}, tip - P{0.01f * s, 0.04f}, 0.05f), px, {1, 0.86f, 0.92f});
        }
        return u;
    };
    m["ball_wink"] = draw(guino);

    // 4, Siesta: icy blue and glossy, the slippery one, asleep under a drooping nightcap.
    Character siesta;
    siesta.skin = {0.55f, 0.8f, 1};
    siesta.gloss = 0.75f;
    siesta.face = [](P q) {
        return unite(unite(closedEye(q, {-0.32f, 0.18f}), closedEye(q, {0.32f, 0.18f})),
                     sdSegment(q, {-0.12f, -0.4f}, {0.12f, -0.4f}, 0.05f));
    };
    siesta.front = [](P p, float px, Paint u) {
        const std::vector<P> cap = {{-0.62f, 0.42f}, {-0.3f, 0.86f}, {0.3f, 0.92f}, {0.74f, 0.74f}, {0.86f, 0.3f},
                                    {0.6f, 0.42f}, {0.5f, 0.62f}};
        u = over(u, sdPolygon(p, cap) - 0.02f, px, {0.36f, 0.38f, 0.78f});
        u = over(u, sdSegment(p, {-0.66f, 0.38f}, {0.6f, 0.5f}, 0.07f), px, {0.95f, 0.95f, 1});
        return over(u, sdCircle(p, {0.86f, 0.24f}, 0.11f), px, {0.95f, 0.95f, 1});
    };
    m["ball_sleepy"] = draw(siesta);

    // 5, Gruñón: the heaviest, slate grey with a belt and a rough skin that grips, frowning
    // under a steel helmet.
    Character grunon;
    grunon.skin = {0.52f, 0.55f, 0.62f};
    grunon.gloss = 0.1f;
    grunon.band = true;
    grunon.speckles = true;
    grunon.face = [](P q) {
        float d = dots(q, 0.1f, 0.11f);
        d = unite(d, unite(sdSegment(q, {-0.52f, 0.34f}, {-0.16f, 0.24f}, 0.06f),
                           sdSegment(q, {0.52f, 0.34f}, {0.16f, 0.24f}, 0.06f)));
        const P c{0, -0.66f};
        return unite(d, std::max(std::fabs(len(q - c) - 0.32f) - 0.055f, sdWedge(q, c, 50, 130)));
    };
    grunon.front = [](P p, float px, Paint u) {
        const float dome = std::max(sdCircle(p, {0, 0.02f}, 0.8f), -(p.y - 0.36f));
        u = over(u, dome, px, {0.78f, 0.62f, 0.22f}, 0.95f);
        u = over(u, sdRoundBox(p, {0, 0.38f}, {0.9f, 0.06f}, 0.04f), px, {0.62f, 0.48f, 0.16f});
        return over(u, sdSegment(p, {0, 0.46f}, {0, 0.8f}, 0.05f), px, {0.62f, 0.48f, 0.16f});
    };
    m["ball_grumpy"] = draw(grunon);

    // 6, Pasmo: deep green and weighty, wide-eyed and open-mouthed, with two antennae.
    Character pasmo;
    pasmo.skin = {0.3f, 0.66f, 0.38f};
    pasmo.face = [](P q) {
        const float eyes = unite(std::fabs(len(q - P{-0.32f, 0.22f}) - 0.13f) - 0.05f,
                                 std::fabs(len(q - P{0.32f, 0.22f}) - 0.13f) - 0.05f);
        return unite(unite(eyes, dots(q, 0.22f, 0.05f)), sdCircle(q, {0, -0.4f}, 0.15f));
    };
    pasmo.behind = [](P p, float px, Paint u) {
        for (float s : {-1.0f, 1.0f}) {
            u = over(u, sdSegment(p, {0.2f * s, 0.6f}, {0.5f * s, 0.9f}, 0.03f), px, {0.2f, 0.45f, 0.25f});
            u = over(u, sdCircle(p, {0.52f * s, 0.9f}, 0.09f), px, {1, 0.85f, 0.3f});
        }
        return u;
    };
    m["ball_surprised"] = draw(pasmo);
}

}  // namespace qf::art
