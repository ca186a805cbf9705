// Test helpers for the data-file suites: a temporary resources folder and test components
// with a field of every kind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/KeyCode.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Asset.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace data_test {

enum class Mood { Calm, Angry = 5, Sleepy };

struct Order {
    int count = 0;
    float delay = 1.5f;
    std::vector<engine::Vec2> points;
    engine::Ref<engine::Object> target;
};

struct Sprite {
    std::string source;
};

/// A component with one field of every kind the files can set.
class Probe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 3;
    float speed = 2.5f;
    std::string label = "probe";
    Mood mood = Mood::Calm;
    engine::Vec2 offset{};
    engine::Vec3 spot{};
    engine::Color tint = engine::Color::White();
    engine::LayerMask mask{};
    engine::KeyCode key = engine::KeyCode::Space;
    std::vector<int> numbers;
    std::vector<Order> orders;
    Order order;
    engine::Ref<engine::Object> other;
    engine::Ref<engine::Transform> place;
    engine::Ref<Probe> peer;
    engine::Asset<Sprite> sprite;

    int countAtAwake = -1;
    bool peerAtAwake = false;

protected:
    void Awake() override {
        countAtAwake = count;
        peerAtAwake = static_cast<bool>(peer);
    }
};

/// A second class, for component references of the wrong type.
class Marker : public engine::Behaviour {
public:
    int value = 0;
};

/// The repository folder.
inline std::filesystem::path SourceRoot() { return testing_support::SourceDir(); }

/// A temporary resources folder, set as the resources root while the fixture lives.
struct ResourceFolder : testing::Test {
    std::filesystem::path root;
    engine::World world;
    testing_support::LogCapture log;

    ResourceFolder() {
        root = std::filesystem::temp_directory_path() /
               ("dartfall-data-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root);
    }
    ~ResourceFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        engine::Resources::SetRoot("assets/resources");
    }

    /// Writes a file below the resources folder.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// The error lines logged so far, joined for failure messages.
    std::string Errors() const {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level == engine::LogLevel::Error) out += e.message + "\n";
        return out;
    }
};

}  // namespace data_test
