#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/analytics/JsonLinesAnalytics.h"

using namespace voxelle;

TEST(JsonLinesAnalytics, AppendsOneParsableLinePerEventKeepingKeyOrderAndKinds) {
  const auto dir = std::filesystem::temp_directory_path() / ("voxelle-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  JsonLinesAnalytics sink(dir / JsonLinesAnalytics::kFileName);
  const AnalyticsParams params{{"LEVEL", std::string("W1\"L1\n")}, {"REPLAYS", 2}, {"DURATION", 1.5f}};
  sink.CustomEvent("W1L1", &params);
  sink.CustomEvent("Open Mail Feedback", nullptr);

  std::ifstream in(sink.file());
  std::string line;
  std::vector<nlohmann::ordered_json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "W1L1");
  const auto& p = lines[0]["params"];
  std::vector<std::string> keys;
  for (const auto& item : p.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"LEVEL", "REPLAYS", "DURATION"}));
  EXPECT_EQ(p["LEVEL"], "W1\"L1\n");
  EXPECT_TRUE(p["REPLAYS"].is_number_integer());
  EXPECT_EQ(p["REPLAYS"], 2);
  EXPECT_DOUBLE_EQ(p["DURATION"].get<double>(), 1.5);
  EXPECT_EQ(lines[1]["event"], "Open Mail Feedback");
  EXPECT_FALSE(lines[1].contains("params"));
  std::filesystem::remove_all(dir);
}
