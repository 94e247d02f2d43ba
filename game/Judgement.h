#pragma once
// The test after each move, as plain logic: the game is complete when every
// panel is holed, and at a dead end when no panel of the selected line can
// be opened and the points cannot pay for bringing one in.
#include <cstdint>

struct Board;
struct PointsAccount;

enum class Verdict { Playing, Complete, DeadEnd };

// account nullptr: no account to pay from, so no shift can help. testLevel
// above 0: the whole tiles left must pay for every shift needed; otherwise
// play goes on while one shift can be paid, even when no shift would help.
Verdict Judge(const Board& board, const PointsAccount* account, int32_t testLevel);
