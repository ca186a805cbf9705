// The pool's preload list: copies ready in the pool when the scene starts, faulty entries named.
#include <gtest/gtest.h>

#include <set>

#include "engine/ObjectPoolList.h"
#include "engine/World.h"
#include "support/LogCapture.h"

namespace {

class ObjectPoolListTest : public testing::Test {
protected:
    ObjectPoolListTest() {
        dust = world.CreateTemplate("Dust");
        flash = world.CreateTemplate("Flash");
    }

    // The list object, made the way a scene file makes it: fields first, then activation.
    engine::ObjectPoolList* MakeList(std::vector<engine::PooledTemplate> templates) {
        engine::Object* o = world.CreateObject("ObjectPool");
        o->SetActive(false);
        auto* list = o->AddComponent<engine::ObjectPoolList>();
        list->templates = std::move(templates);
        o->SetActive(true);
        return list;
    }

    // How many different instances the pool hands out for a template, going once round.
    size_t DistinctInstances(const engine::Object& templ, int takes) {
        std::set<engine::Object*> seen;
        for (int i = 0; i < takes; ++i) seen.insert(world.Pool().Take(templ, false));
        seen.erase(nullptr);
        return seen.size();
    }

    engine::World world;
    engine::Object* dust = nullptr;
    engine::Object* flash = nullptr;
};

TEST_F(ObjectPoolListTest, PreloadsEachTemplateItsCountOfInactiveCopiesWhenCreated) {
    MakeList({{dust, 4}, {flash, 3}});
    EXPECT_EQ(DistinctInstances(*dust, 8), 4u);
    EXPECT_EQ(DistinctInstances(*flash, 6), 3u);
    engine::Object* copy = world.Pool().Take(*dust, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Name(), "Dust");
}

TEST_F(ObjectPoolListTest, FaultyEntriesAreNamedAndSkippedWhileTheRestLoad) {
    struct Case {
        std::vector<engine::PooledTemplate> entries;
        const char* warning;
    };
    const Case cases[] = {
        {{{dust, 2}, {nullptr, 4}}, "ObjectPoolList entry 1 names no template"},
        {{{flash, 0}, {dust, 2}}, "ObjectPoolList entry 0 (Flash) asks for 0 copies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        world.Pool().Clear();
        testing_support::LogCapture log;
        MakeList(c.entries);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(DistinctInstances(*dust, 4), 2u);
        EXPECT_EQ(world.Pool().Take(*flash), nullptr);
    }
}

}  // namespace
