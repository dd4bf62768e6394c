#include "game/ui/Quotes.h"

#include "engine/core/Api.h"
#include "engine/widgets/Text.h"

namespace voxelle {

Quotes::Quotes()
    : _data{
          "[Tip] If you die, all coins will be lost.",
          std::string("[Tip] Is this level too hard ? tweet it to us @") + SOCIAL_HANDLE,
          "[Tip] Sometimes, you get rewards for trying too hard on a level. Hey, we know that :)",
          "[Tip] You will be rewarded hearts every new level if it's perfect.",
          "[Tip] Level 10 of world one, is the passage of two worlds.",
          "Do something because you enjoy the process, not the result.",
          "Thank you, for playing this puzzle.",
          "Play responsibly.",
          "This isn't your typical puzzle.",
          "Nothing is permanent.",
          "A jug fills drop by drop.",
          "Every corner hides a second way around.",
          "Slow turns make steady paths.",
          "A small cube can go a long way.",
          "Rest your eyes now and then. The level will wait.",
          "Falling is only a step you did not plan.",
          "Look twice, roll once.",
          "You are doing better than you think.",
          "Some doors open only from the other side.",
          "A puzzle is a question asked kindly.",
          "Today you solved something. Be proud of it.",
          "Patience is a quiet kind of speed.",
          "Each try teaches the next one.",
          "The shortest path is not always the best one.",
          "Breathe in. Roll on.",
          "Edges are where the view is widest.",
          "Be gentle with yourself when you slip.",
          "Every big climb is made of small steps.",
          "Sometimes the way forward is a step back.",
          "Curiosity is the best compass.",
          "There is no rush. Enjoy the view.",
          "Good things roll to those who keep going.",
          "A calm mind sees the hidden bridge.",
          "Mistakes are maps in disguise.",
          "Share a smile with someone today.",
          "Stillness is also a move.",
          "The cube does not mind how long you take.",
          "Try the strange idea first.",
          "Little by little, the level gives way.",
          "Drink some water. Your brain will thank you.",
          "Well done is better than quickly done.",
          "Even the tallest tower started on the ground.",
          "A new angle can change everything.",
          "Your effort counts, even when the result does not show.",
          "Wonder at small things.",
          "Kindness is never a wasted move.",
          "Let the puzzle be a game, not a test.",
          "Clever is good. Curious is better.",
          "What looks like a wall may be a stair.",
          "Every level ends. Every journey continues.",
          "Take a pause, then take a turn.",
          "You got here one roll at a time.",
          "The quiet path is often the right one.",
          "Trust your eyes, then check again.",
          "Some coins are shy. Look around.",
          "A good day is made of small wins.",
          "Keep a little wonder in your pocket.",
          "Being stuck is the first part of being clever.",
          "The world looks different from every side.",
          "Thank the friend who showed you this game.",
          "Go outside for a moment. The sky is a level too.",
          "Each square is a chance to choose.",
          "The way is not in the sky. The way is in the heart. ",
      } {}

void Quotes::OnEnable() {
  if (quote == nullptr || quotes.empty()) return;
  const int i = GameRandom().Range(0, int(quotes.size()));
  quote->text = "\"" + quotes[std::size_t(i)] + "\"";
}

}  // namespace voxelle
