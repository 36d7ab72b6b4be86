/*
 * Turns the live scene into a DrawList and sends it to SDL only when it differs enough from the
 * last list drawn. draw gathers the canvas first, because a full-screen cover makes gathering the
 * world needless, then compares and submits in the order back, front, outlines, canvas.
 * prepareAhead is the other main entry: it fills, ahead of need, the text, picture and layer
 * caches that the gathering and submitting read.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DriverWarmUp.h"
#include "platform/render/LayerCache.h"
#include "platform/render/PhysicsDebugDraw.h"
#include "platform/render/PictureBank.h"
#include "platform/render/SdlColor.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "platform/render/Trail.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Assets.h"

namespace qf {

Renderer::Renderer(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer),
      engine_(engine),
      pictures_(std::make_unique<PictureBank>(
          renderer, std::vector<std::string>{inFolder(engine.options().assetDir, "pictures"),
                                             inFolder(engine.options().bakedDir, "pictures")})),
      texts_(std::make_unique<TextCache>(renderer, inFolder(engine.options().bakedDir, kFontFile))),
      layers_(std::make_unique<LayerCache>(renderer)) {}

// Defined here, where PictureBank and TextCache are complete types, as the unique_ptr members need
// that to delete them.
Renderer::~Renderer() = default;

size_t Renderer::cachedBackQuads() const { return layers_->cachedQuads(); }

bool Renderer::draw(bool mustDraw) {
    Camera* camera = engine_.mainCamera();
    auto list = std::make_unique<DrawList>();
    SDL_GetRendererOutputSize(renderer_, &list->width, &list->height);
    // Without a camera the frame clears to opaque black and lists no world, but the canvas is
    // still gathered.
    list->clear = camera ? camera->background : Color{0, 0, 0, 1};
    // A cover over the whole screen hides the world.
    if (!listUi(*list)) listWorld(camera, *list);
    // Set only when there is a camera, which is what lets submit dereference the pointer whenever
    // the flag is on.
    list->outlines = camera && debugDraw_;
    // Runs before the decision to skip, so the layer cache also sees the back quads of frames that
    // are not drawn. It is also the only place where the clear colour is handed on.
    layers_->observe(list->clear, list->width, list->height, list->back);
    // Outlines follow bodies that may move without their sprites: always drawn while shown.
    const bool same = !mustDraw && !list->outlines && drawn_ && *drawn_ == *list;
    // A pulse or a slow fade waits a frame after a frame drawn, so it costs at most every other
    // frame; anything that moves is drawn at once.
    const bool waits = !same && !mustDraw && !list->outlines && drewLast_ && drawn_ && onlyPulses(*drawn_, *list);
    const bool drawn = !same && !waits;
    // The list replaces drawn_ only when it was submitted, so later frames are compared with what
    // was really drawn and not with a skipped frame.
    if (drawn) {
        submit(*list, camera);
        drawn_ = std::move(list);
    }
    // False after a waiting frame, so a pulse that goes on is drawn in the next one: drawn,
    // waited, drawn, waited.
    drewLast_ = drawn;
    // Needed on skipped frames too, as gathering the list has already spent text budget and marked
    // entries as used.
    texts_->endFrame();
    return drawn;
}

bool Renderer::onlyPulses(const DrawList& a, const DrawList& b) {
    // An edge moving by one pixel shifts the centre by half a pixel, hence the two limits. One and
    // a half alpha steps let a single step pass in spite of float rounding, but not two.
    const auto near = [](const Quad& p, const Quad& q) {
        return p.texture == q.texture && p.slice == q.slice && p.rotation == q.rotation && p.color.r == q.color.r &&
               p.color.g == q.color.g && p.color.b == q.color.b &&
               std::fabs(p.color.a - q.color.a) <= 1.5f / Quad::kAlphaSteps && std::fabs(p.size.x - q.size.x) <= 1 &&
               std::fabs(p.size.y - q.size.y) <= 1 && std::fabs(p.centre.x - q.centre.x) <= 0.5f &&
               std::fabs(p.centre.y - q.centre.y) <= 0.5f;
    };
    // The four-iterator std::equal also fails on different lengths, so a quad that appears or
    // disappears is never taken for a pulse.
    const auto nearAll = [&](const std::vector<Quad>& p, const std::vector<Quad>& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(), near);
    };
    // Ribbons must match exactly, so a trail that moves or fades is drawn at once.
    const auto nearItem = [&](const Item& p, const Item& q) { return p.ribbon == q.ribbon && near(p.quad, q.quad); };
    return a.width == b.width && a.height == b.height && a.clear == b.clear && a.outlines == b.outlines &&
           nearAll(a.back, b.back) && nearAll(a.ui, b.ui) &&
           std::equal(a.front.begin(), a.front.end(), b.front.begin(), b.front.end(), nearItem);
}

// SDL_Vertex is a C struct without operator==. The texture coordinates are left out of the
// comparison because trailRibbon sets them to zero in every vertex.
bool Renderer::Ribbon::operator==(const Ribbon& o) const {
    const auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
    };
    return indices == o.indices && std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(),
                                              sameVertex);
}

void Renderer::submit(const DrawList& list, const Camera* camera) {
    // The loop starts at the count drawBack returns, as those quads come from the cache and would
    // otherwise be drawn twice, which shows wherever they are translucent. Nothing in submit
    // clears the target itself.
    for (size_t k = layers_->drawBack([this](const Quad& q) { drawQuad(q); });
         k < list.back.size(); ++k)
        drawQuad(list.back[k]);
    for (const Item& item : list.front) {
        // A sprite without a texture and a trail too short for a ribbon both fall through here and
        // draw nothing.
        if (item.quad.texture) {
            drawQuad(item.quad);
        } else if (!item.ribbon.indices.empty()) {
            // Geometry without a texture blends by the renderer's draw blend mode, so the fading
            // alpha of a trail depends on this call.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, item.ribbon.vertices.data(),
                               static_cast<int>(item.ribbon.vertices.size()), item.ribbon.indices.data(),
                               static_cast<int>(item.ribbon.indices.size()));
        }
    }
    if (list.outlines) PhysicsDebugDraw(renderer_, *camera).drawWorld(engine_.physics());
    for (const Quad& q : list.ui) drawQuad(q);
}

void Renderer::drawQuad(const Quad& q) {
    drawQuad(q.texture, q.centre, q.size, q.rotation, q.color, q.slice);
}

void Renderer::drawQuad(SDL_Texture* texture, Vec2 centre, Vec2 size, float rotation, Color color, float slice) {
    // Only an exact zero size is dropped here; a negative one is a mirrored quad and goes on.
    if (!texture || color.a <= 0 || size.x == 0 || size.y == 0) return;
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    // Off screen, whatever the rotation: skip.
    const float reach = 0.5f * std::sqrt(w * w + h * h);
    // reach is the radius of the circle around the quad, which holds it at any angle. A 60 by 80
    // quad has a reach of 50, so it is skipped once its centre is more than 50 pixels outside the
    // screen.
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > engine_.screenWidth() ||
        centre.y - reach > engine_.screenHeight())
        return;
    // The modulation stays on the texture, which other quads may share, so it is set before every
    // draw, even for plain white.
    SDL_SetTextureColorMod(texture, colorByte(color.r), colorByte(color.g), colorByte(color.b));
    SDL_SetTextureAlphaMod(texture, colorByte(color.a));
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // The world and the canvas turn counter-clockwise with y up; SDL turns clockwise with y down.
    if (slice <= 0 || std::fabs(w - h) < 1) {
        // A nearly square quad comes here even with a slice: a square picture then scales evenly,
        // and its corners keep their shape without being cut out. The null centre turns the quad
        // about its own middle.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // b is the border in texels, c in screen pixels. A 64 by 32 texture with slice 0.25 has b = 8;
    // drawn at 200 by 40 it has c = 10, so source columns 0, 8, 56, 64 map to 0, 10, 190, 200.
    // Corners scale alike both ways, and only the pieces between them stretch.
    const int b = static_cast<int>(std::lround(std::min(tw, th) * slice));
    const float c = std::min(w, h) * slice;
    const int srcEdge[2][4] = {{0, b, tw - b, tw}, {0, b, th - b, th}};
    const float dstEdge[2][4] = {{0, c, w - c, w}, {0, c, h - c, h}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcEdge[0][col], srcEdge[1][row], srcEdge[0][col + 1] - srcEdge[0][col],
                               srcEdge[1][row + 1] - srcEdge[1][row]};
            const SDL_FRect piece{dst.x + dstEdge[0][col], dst.y + dstEdge[1][row],
                                  dstEdge[0][col + 1] - dstEdge[0][col], dstEdge[1][row + 1] - dstEdge[1][row]};
            // A slice of 0.5 leaves no middle along the shorter side: 32 texels give the edges 0,
            // 16, 16, 32, and the empty piece is skipped.
            if (src.w <= 0 || src.h <= 0 || piece.w <= 0 || piece.h <= 0) continue;
            // Every piece turns about the centre of the whole rect.
            const SDL_FPoint pivot{centre.x - piece.x, centre.y - piece.y};
            // SDL measures the pivot from the piece's own top-left corner, and it may lie outside
            // the piece.
            SDL_RenderCopyExF(renderer_, texture, &src, &piece, -rotation, &pivot, SDL_FLIP_NONE);
        }
}

void Renderer::listWorld(const Camera* camera, DrawList& list) {
    struct Item {
        const Sprite* sprite;  // or
        const Trail* trail;
        float z;
        int order;
    };
    std::vector<Item> items;
    if (camera) forEachShownObject(engine_, [&](SceneObject& o) {
        for (const Sprite* s : o.getAll<Sprite>())
            if (s->isLive()) items.push_back({s, nullptr, worldZ(o), s->order});
        for (const Trail* t : o.getAll<Trail>())
            if (t->isLive()) items.push_back({nullptr, t, worldZ(o), 0});
    });
    // The sort has to be stable: equal z and order keep the order of the scene walk. A trail
    // counts as order 0 and lies over its own object's sprites of order 0, which were pushed
    // before it.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    // Dereferences camera without a check, as items is empty when there is none.
    const auto quadOf = [&](const Sprite& s) {
        const float ppu = camera->pixelsPerUnit();
        const Transform2D t = drawnWorld(s.object());
        return Quad::snapped(pictures_->texture(s.picture), camera->worldToScreen(t.position),
                             {s.size.x * t.scale.x * ppu, s.size.y * t.scale.y * ppu}, t.rotation, s.drawColor(),
                             pictures_->slice(s.picture));
    };
    // The sprites before the first trail may come from the cache of still layers.
    size_t i = 0;
    // Everything after the first trail goes to front, still or not, because it has to be drawn
    // over that trail.
    for (; i < items.size() && items[i].sprite; ++i) list.back.push_back(quadOf(*items[i].sprite));
    for (; i < items.size(); ++i) {
        if (items[i].trail)
            list.front.push_back({{}, trailRibbon(*camera, *items[i].trail)});
        else
            list.front.push_back({quadOf(*items[i].sprite), {}});
    }
}

// The nearest object, going up from this one, that physics gives a placement for wins, and the
// local transforms below it are applied on top. With a body drawn at x = 5 and an unturned,
// unscaled child at local x = 2, the child is drawn at 7.
Transform2D Renderer::drawnWorld(const SceneObject& object) const {
    if (auto w = engine_.physics().drawnWorld(object)) return *w;
    return object.parent() ? drawnWorld(*object.parent()).combine(object.local()) : object.local();
}

Renderer::Ribbon Renderer::trailRibbon(const Camera& camera, const Trail& trail) {
    Ribbon ribbon;
    auto& vertices = ribbon.vertices;
    auto& indices = ribbon.indices;
    const auto& points = trail.points();
    // One point has no direction, and a time of zero would be divided by below.
    if (points.size() < 2 || trail.time <= 0) return ribbon;
    const Color c = trail.drawColor();
    vertices.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        // Across the ribbon: square to the line through the neighbours.
        const Vec2 ahead = points[std::min(i + 1, points.size() - 1)].position;
        const Vec2 behind = points[i > 0 ? i - 1 : 0].position;
        Vec2 along = ahead - behind;
        const float length = along.length();
        // Neighbours at the same place have no direction; a fixed one avoids dividing by zero.
        along = length > 0 ? along * (1 / length) : Vec2{1, 0};
        // The share of life left narrows and fades the ribbon together. At age 0.5 of time 2 it is
        // 0.75, so a width of 4 puts each edge 1.5 from the point and alpha falls to three
        // quarters.
        const float left = 1 - std::min(points[i].age / trail.time, 1.0f);
        const Vec2 side = Vec2{-along.y, along.x} * (trail.width * 0.5f * left);
        const SDL_Color colour{colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a * left)};
        for (const Vec2 edge : {points[i].position + side, points[i].position - side}) {
            const Vec2 px = camera.worldToScreen(edge);
            vertices.push_back({{px.x, px.y}, colour, {0, 0}});
        }
        if (i == 0) continue;
        // Each point adds two vertices, so a is the first of the previous pair. For i = 1 the
        // pairs are 0, 1 and 2, 3, joined by the triangles 0, 1, 2 and 1, 3, 2.
        const int a = static_cast<int>(2 * i - 2);
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices.push_back(k);
    }
    return ribbon;
}

bool Renderer::listUi(DrawList& list) {
    struct Element {
        const SceneObject* object;
        const UiText* text;  // or an image:
        Quad image;
    };
    std::vector<Element> elements;
    // The last cover found wins. With three elements and the second a cover, this is 2, so the
    // list starts at index 1: the cover itself and what lies above it stay.
    size_t cover = 0;  // one past the last image that hides the whole screen, or 0
    forEachShownObject(engine_, [&](SceneObject& o) {
        for (const UiImage* image : o.getAll<UiImage>())
            if (image->isLive()) {
                // Image quads are built at once because the cover test needs them; texts wait
                // until it is known which are hidden.
                elements.push_back({&o, nullptr, imageQuad(o, *image)});
                if (coversScreen(elements.back().image, *image)) cover = elements.size();
            }
        for (const UiText* text : o.getAll<UiText>())
            if (text->isLive()) elements.push_back({&o, text, {}});
    });
    // What a cover hides (a transition's opaque panel) is neither drawn nor, for a text, rendered:
    // the frames under it cost next to nothing, and leave their time to preparing what comes.
    for (size_t i = cover > 0 ? cover - 1 : 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!e.text) list.ui.push_back(e.image);
        else if (auto q = textQuad(*e.object, *e.text)) list.ui.push_back(*q);
    }
    return cover > 0;
}

// A true result makes draw skip the whole world, so any doubt has to give false. The edge tests
// use the unturned size and therefore hold only at rotation 0.
bool Renderer::coversScreen(const Quad& quad, const UiImage& image) const {
    const float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
    return quad.texture && quad.color.a >= 1 && quad.rotation == 0 && pictures_->opaque(image.picture) &&
           quad.centre.x - w / 2 <= 0 && quad.centre.y - h / 2 <= 0 &&
           quad.centre.x + w / 2 >= static_cast<float>(engine_.screenWidth()) &&
           quad.centre.y + h / 2 >= static_cast<float>(engine_.screenHeight());
}

// Used by both textQuad and prepareAhead: size and wrap are part of the cache request, so rounding
// them differently would prepare texts that drawing never finds. Font size 20 at scale 1.5 gives
// 30 pixels.
Renderer::TextLook Renderer::textLook(const UiText& text) const {
    const float s = uiScale(engine_);
    return {static_cast<int>(std::lround(text.fontSize * s)),
            text.size.x > 0 ? static_cast<int>(std::lround(text.size.x * s)) : 0};
}

void Renderer::prepareAhead(double seconds) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (layers_->prepare(width, height)) {
        // Made just now, after the first frame or a resize: then the other kinds of drawing onto
        // the screen too (DriverWarmUp.h), on pixels of the back buffer the next frame covers.
        warmUpTextures(renderer_, SDL_PIXELFORMAT_RGBA32);
        warmUpTextures(renderer_, SDL_PIXELFORMAT_ARGB8888);
        warmUpGeometry(renderer_);
    }
    // Started after the layer texture and the warm-up, so their time is not taken from `seconds`.
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto spent = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    const std::vector<SceneObject*> roots = engine_.roots();
    SceneObject* scene = roots.empty() ? nullptr : roots.front();
    // A handle, as a new scene's first object may take the place of the last one's.
    if (!scene || scene != preparedScene_.get()) {
        preparedScene_ = scene ? scene->handle() : Handle<SceneObject>{};
        labels_.clear();
        // Walks all children, hidden ones included. An object that gains its first UiText later is
        // not in labels_, and its text is made when it is drawn.
        std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
            if (o.get<UiText>()) labels_.push_back(o.handle());
            for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i));
        };
        for (SceneObject* root : roots)
            if (root) gather(*root);
    }
    // Asked every frame: a label's words come with its behaviours' start, after the scene's first
    // frame, and a hidden one's may change before it shows.
    for (const Handle<SceneObject>& holder : labels_)
        if (SceneObject* o = holder.get())
            for (const UiText* text : o->getAll<UiText>()) {
                const TextLook look = textLook(*text);
                // For a text already cached this renews its last use, which keeps the labels of
                // hidden menus from being evicted.
                texts_->prepare(text->text(), look.pixelSize, look.wrap, text->alignment);
            }
    // Once the time is used up the argument is zero or negative, and collect then takes nothing.
    texts_->collect(seconds - spent());
    // After loadAhead first returns false it is not called again, even for a new scene.
    if (picturesAhead_ && spent() < seconds) picturesAhead_ = pictures_->loadAhead(seconds - spent());
}

Quad Renderer::imageQuad(const SceneObject& object, const UiImage& image) {
    const Transform2D t = canvasTransform(object);
    const float s = uiScale(engine_);
    return Quad::snapped(pictures_->texture(image.picture), canvasToScreen(engine_, t.position),
                         {image.size.x * t.scale.x * s, image.size.y * t.scale.y * s}, t.rotation, image.drawColor(),
                         pictures_->slice(image.picture));
}

std::optional<Quad> Renderer::textQuad(const SceneObject& object, const UiText& text) {
    const Transform2D t = canvasTransform(object);
    const float s = uiScale(engine_);
    const TextLook look = textLook(text);
    // Shared by all new texts of a frame. A text over the budget is left out of this list and
    // tried again at the next draw.
    constexpr double kNewTextsBudget = 0.0003;  // seconds a frame
    const TextCache::Entry* e = texts_->getWithin(kNewTextsBudget, text.text(), look.pixelSize, look.wrap, text.alignment);
    if (!e) return std::nullopt;
    // Text box and text in canvas units, relative to the object, before its scale.
    const float textWidth = e->width / s, textHeight = e->height / s;
    const float boxHalf = text.size.x * 0.5f;
    float offset = 0;
    // Puts the text's edge on the box's edge. In a box 200 wide, a text 120 wide gets -100 + 60 =
    // -40, so it starts at -100; right alignment gives +40. With no box width, left-aligned text
    // starts at the object.
    if (text.alignment == TextAlignment::Left) offset = -boxHalf + textWidth * 0.5f;
    if (text.alignment == TextAlignment::Right) offset = boxHalf - textWidth * 0.5f;
    // Going through the transform makes the offset turn and scale with the object.
    const Vec2 centre = t.apply({offset, 0});
    // At object scale 1 the division by s above cancels out here, so the texture is shown at the
    // pixel size it was rendered in.
    return Quad::snapped(e->texture, canvasToScreen(engine_, centre),
                         {textWidth * t.scale.x * s, textHeight * t.scale.y * s}, t.rotation, text.drawColor());
}

}  // namespace qf
