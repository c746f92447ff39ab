// What the skin screens sell is what play then dresses the forms in: each screen's material sets for skins 1
// and 2 are the level controller's sets for that robot, and every scheme of a robot looks unlike the others.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

json readScene(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The fields of the first component of this type in the objects, depth first.
const json* fieldsOf(const json& objects, const std::string& type) {
    for (const json& o : objects) {
        if (o.contains("components"))
            for (const json& c : o["components"])
                if (c.value("type", "") == type) return &c["fields"];
        if (!o.contains("children")) continue;
        if (const json* found = fieldsOf(o["children"], type)) return found;
    }
    return nullptr;
}

// The largest difference of one colour channel.
double channelGap(const json& a, const json& b) {
    double gap = 0;
    for (int i = 0; i < 3; ++i)
        gap = std::max(gap, std::abs(a[i].get<double>() - b[i].get<double>()));
    return gap;
}

const char* const screenTypes[] = {"customhandlingScript", "customhandling1", "customhandling2",
                                   "customhandling3"};

TEST(SkinContentTest, EachScreenSellsTheSetsPlayDressesItsRobotIn) {
    const std::filesystem::path root = std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR).parent_path();
    const json play = readScene(root / "content" / "scenes" / "GamePlay.json")["objects"];
    const json menu = readScene(root / "content" / "scenes" / "MainMenu.json")["objects"];
    const json* gm = fieldsOf(play, "GameManager");
    ASSERT_NE(gm, nullptr);
    for (int robot = 0; robot < 4; ++robot) {
        SCOPED_TRACE(screenTypes[robot]);
        const json* screen = fieldsOf(menu, screenTypes[robot]);
        ASSERT_NE(screen, nullptr);
        for (int skin = 1; skin <= 2; ++skin) {
            const std::string n = std::to_string(skin);
            const std::string car = "car" + std::to_string(robot + 1);
            EXPECT_EQ((*screen)["car1material" + n], (*gm)[car + "material" + n]["materials"])
                << "car, skin " << n;
            EXPECT_EQ((*screen)["robot1material" + n], (*gm)[car + "1material" + n]["materials"])
                << "robot, skin " << n;
        }
        // The standard scheme is the robot's own set in play.
        EXPECT_EQ((*screen)["car1material0"], (*gm)["carMaterials"][robot]["materials"]);
        EXPECT_EQ((*screen)["robot1material0"], (*gm)["plaMaterials"][robot]["materials"]);
        // Three schemes a player can tell apart: on both forms their colours differ well beyond a shade.
        for (const std::string form : {"car1material", "robot1material"}) {
            for (int a = 0; a < 3; ++a) {
                for (int b = a + 1; b < 3; ++b) {
                    EXPECT_GE(channelGap((*screen)[form + std::to_string(a)][0]["color"],
                                         (*screen)[form + std::to_string(b)][0]["color"]),
                              0.25)
                        << form << " " << a << " and " << b;
                }
            }
        }
    }
}

} // namespace
