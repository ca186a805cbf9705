// Golden images of small scenes drawn by the software renderer.
#include "RenderScene.h"

#include <fstream>

#include "engine/data/TileLayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using render_test::RenderScene;

// Draws two small scenes from art generated on the spot and compares each with a stored golden
// image. The constructor writes the image files before a scene refers to them, and each test then
// builds its objects, runs a fixed number of frames and compares the last one. Positions, sizes,
// colours and the frame count are therefore all part of the expected picture: changing one means
// the golden image no longer matches.
class RenderGolden : public RenderScene {
protected:
    RenderGolden() {
        // 20 x 10 pixels (2 x 1 units): red left half, yellow right half with a notch, so flips show.
        render_test::WritePng(Root() / "Art/Arrow.png", 20, 10, [](int x, int y) -> Uint32 {
            // Colours are RGBA with alpha in the lowest byte, so 0 is fully transparent. The notch
            // is in the top right corner, which makes the picture asymmetric along both axes.
            if (x >= 16 && y < 3) return 0;
            return x < 10 ? 0xE02020FF : 0xF0D020FF;
        });
        render_test::WritePng(Root() / "Art/Square.png", 10, 10, [](int, int) -> Uint32 { return 0x2040F0FF; });
        // At 10 pixels per unit one art pixel covers one screen pixel of an unscaled sprite. The
        // tile image needs no such file here, as the tile layer gives its cell size in pixels.
        for (const char* sheet : {"Art/Arrow.sprite.json", "Art/Square.sprite.json"})
            std::ofstream(Root() / sheet) << R"({"pixelsPerUnit": 10})";
        // Two 8 x 8 tiles side by side: green grass, brown earth.
        render_test::WritePng(Root() / "Tiles/Ground.png", 16, 8,
                              [](int x, int) -> Uint32 { return x < 8 ? 0x30B040FF : 0x80502AFF; });
    }

    // Hands back the renderer so that a scene changes only the property it is about; the rest keep
    // their defaults.
    engine::SpriteRenderer* AddSprite(const char* path, engine::Vec3 at) {
        engine::Object* o = world.CreateObject(path);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Asset<engine::Sprite>(path);
        return r;
    }
};

TEST_F(RenderGolden, SpritesWithFlipsTintsMaterialsLayersAndScrolling) {
    Module().SetSortingLayers({"Back", "Default", "Front"});
    AddSprite("Art/Arrow", {-5, 2});
    AddSprite("Art/Arrow", {-5, 0})->flipX = true;
    AddSprite("Art/Arrow", {-5, -2})->flipY = true;
    auto* flash = AddSprite("Art/Arrow", {-1, 2});
    flash->material = engine::Material::White;
    flash->color = {3, -1, 2, 0.5f};  // unclamped; the flash keeps only the alpha: half-transparent white
    AddSprite("Art/Square", {-1, 0});
    // Spans x from -1.5 to 0.5, so its red half adds onto the blue square and its yellow half onto
    // the plain background. Order 1 makes sure the square is already there to add to.
    auto* glow = AddSprite("Art/Arrow", {-0.5f, 0});
    glow->material = engine::Material::Additive;
    glow->sortingOrder = 1;
    // Front layer beats a higher order on Default.
    auto* front = AddSprite("Art/Square", {4, 0});
    front->sortingLayer = "Front";
    // Its red half covers the same area as the front square. If order 50 won over the layer, the
    // square would vanish from the picture.
    auto* behind = AddSprite("Art/Arrow", {4.5f, 0});
    behind->sortingOrder = 50;
    auto* turned = AddSprite("Art/Arrow", {5, 3});
    turned->GetTransform().SetEulerAngles({0, 0, 45});
    turned->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    AddSprite("Art/Arrow", {-1, -3})->textureOffset = {0.25f, 0};
    auto* hidden = AddSprite("Art/Square", {2, -3});
    // Stays in the world but must leave no trace in the image.
    hidden->SetEnabled(false);
    Frame();
    ExpectGolden("sprites");
}

TEST_F(RenderGolden, LinesTextParticlesAndTiles) {
    engine::Object* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({-8, -4.5f, 0});
    auto* tiles = ground->AddComponent<engine::TileLayer>();
    tiles->width = 4;
    tiles->height = 2;
    // Rows run from the top: grass, mirrored grass, an empty cell (0) and grass, above a full row
    // of earth. Flip flags share the number with the tile id, hence the bitwise or.
    tiles->tiles = {1, 1 | engine::TileLayer::kFlipHorizontal, 0, 1, 2, 2, 2, 2};
    tiles->tilesets = {{1, "Tiles/Ground.png", 8, 8, 2, 2, 0, 0}};
    tiles->color = {1, 1, 1, 0.8f};

    auto* line = world.CreateObject("Line")->AddComponent<engine::LineRenderer>();
    // A right angle followed by a sharper turn, so the rounded corners show while width and colour
    // change along the line.
    line->positions = {{-6, 3, 0}, {-3, 3, 0}, {-3, 0, 0}, {0, 1, 0}};
    line->startWidth = 0.6f;
    line->endWidth = 0.2f;
    line->cornerVertices = 4;
    line->startColor = {1, 0.5f, 0, 1};
    line->endColor = {0, 1, 1, 1};

    engine::Object* label = world.CreateObject("Label");
    label->GetTransform().SetPosition({4, 3, 0});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "Hé ×2";
    text->fontSize = 20;
    text->characterSize = 5;
    text->color = {1, 1, 0.3f, 1};

    engine::Object* sparks = world.CreateObject("Sparks");
    sparks->GetTransform().SetPosition({4, -1, 0});
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->rateOverTime = 0;
    // With the rate at zero, this burst of 12 at time 0 is the only source of particles.
    particles->bursts = {{0, 12}};
    particles->startSpeed = 3;
    particles->spreadAngle = 180;
    particles->startSize = 0.5f;
    particles->endSize = 0.1f;
    particles->startColor = {1, 0.2f, 0.2f, 1};
    particles->endColor = {1, 1, 0, 0};
    particles->gravity = 2;
    // Fifteen frames of 1/60 s are a quarter of a second, enough for the burst to spread from its
    // emitter before the comparison.
    for (int i = 0; i < 15; ++i) Frame();
    ExpectGolden("lines-text-particles-tiles");
}

}  // namespace
