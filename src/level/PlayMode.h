#pragma once
// The play modes as the progress record stores them.
namespace PlayMode {
constexpr int Story = 0;
constexpr int Mission = 1;
constexpr int TM = 3;
constexpr int Free = 4;
constexpr int LM = 10;
} // namespace PlayMode

// The last level whose complete panel offers Next.
constexpr int lastLevelWithNext = 25;
