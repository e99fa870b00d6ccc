#!/usr/bin/env python3
# Writes the fuzz target's seed corpus: whole sessions that reach every stage and both verdicts.
# Run from anywhere; the files go to corpus/ beside this script.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")

# Random numbers that give King A8, Queen B5, Bishop C2, Knight E7, Rook F4: the King's two
# coordinates, eight that are drawn again, a first attempt whose Bishop meets the Queen on a
# diagonal, then a second attempt that stands.
KNOWN = [1, 1] + [1] * 8 + [2, 4, 3, 5] + [2, 4, 3, 7, 5, 2, 6, 5]
RIGHT = "1a8" "2b5" "3c2" "4e7" "5f4"
WRONG = "1a8" "2b5" "3c2" "4e7" "5f3"


def number(coordinate):
    # v / 2^24 lands in the middle of the coordinate's eighth of [0, 1).
    return (2 * coordinate - 1) << 20


def session(keys, seed=1, coordinates=()):
    data = struct.pack("<HB", seed, len(coordinates))
    for c in coordinates:
        data += number(c).to_bytes(3, "little")
    return data + keys


def ext(code):
    return b"\0" + bytes([code])


F1 = ext(0x3B)
F2 = ext(0x3C)
F3 = ext(0x3D)


def click(x, y):
    return b"\xff" + bytes([x & 0xFF, x >> 8, y])


def right_click(x, y):
    return b"\xfe" + bytes([x & 0xFF, x >> 8, y])


def on_square(square):
    # The middle of the square's interior: file a-h, rank 1-8.
    x, row = ord(square[0]) - ord("a") + 1, 9 - int(square[1])
    return click(90 + 17 * x, 34 + 17 * row)


def on_panel(piece):
    return click(42, 20 + 30 * piece)


def by_clicks(entries):
    # Each entry "1a8" as a click on the piece's panel cell and one on its square.
    return b"".join(on_panel(int(e[0])) + on_square(e[1:]) for e in entries)


CASES = {
    "menu_esc": session(b"x4\r" + ext(0x48) + b"\x1b"),
    "class1_entries_esc": session(b"1" + b"1b7" + b"2c" + b"\x1b", seed=7),
    "class3_reveal_every_stage": session(b"2\r1\rb\r7\r2\r", seed=9),
    "class5_strays": session(b"3" + b"06x" + ext(0x3B) + b"1" + b"9i1" + b"a" + b"09z8" + b"1", seed=3),
    "known_correct_then_next": session(b"2" + RIGHT.encode() + b"q" + b"1" + b"\r" + b"\x1b",
                                       coordinates=KNOWN),
    "known_wrong_then_correct": session(b"2" + WRONG.encode() + b"\x1b" + RIGHT.upper().encode() +
                                        b"\r" + b"2a1", coordinates=KNOWN),
    "known_shuffled_order": session(b"2" + b"5f4" b"3c2" b"1a8" b"4e7" b"2b5" + ext(0x50) + b"55",
                                    coordinates=KNOWN),
    "same_square_twice": session(b"2" + b"1a1" b"2a1" b"3a1" b"4a1" b"5a1" + b"x" + b"1", seed=11),
    "piece_again_ignored": session(b"2" + b"1a1" + b"1" b"1" b"2h8" + b"\r", seed=12),
    "class1_known_correct": session(b"1" + RIGHT.encode() + b"\r" + b"3c", coordinates=KNOWN),
    "clicks_known_wrong_then_correct": session(
        click(160, 110) + by_clicks(["1a8", "2b5", "3c2", "4e7", "5f3"]) + click(5, 5) +
        by_clicks(["5f4", "3c2", "1a8", "4e7", "2b5"]) + click(300, 190) + click(160, 176),
        coordinates=KNOWN),
    "clicks_ignored_places": session(
        click(160, 20) + click(160, 100) + click(20, 175) + click(160, 60) + click(115, 50) +
        on_square("e4") + on_panel(1) + click(98, 100) + on_panel(2) + on_square("b2") +
        click(300, 100) + on_square("a8"), seed=5),
    "help_at_every_stage": session(
        F1 + b"2" + b"1" + F1 + F1 + b"1" + F1 + click(40, 60) + b"b" + F1 + b"\x1b" + b"7" +
        F1 + b"\r" + b"\x1b", seed=4),
    "hints_at_every_stage": session(
        F2 + b"2" + F2 + b"x" + F2 + F2 + b"1" + F2 + click(40, 60) + b"b" + F2 + F1 + b"7" +
        F2 + b"\r" + F2 + b"\x1b" + b"\x1b", seed=6),
    "marks_at_every_stage": session(
        F3 + b"b" + b"2" + F3 + b"b7" + right_click(124, 68) + right_click(20, 20) + b"1" + F3 +
        b"c" + b"6" + b"a" + F3 + b"x" + b"1" + F2 + right_click(141, 85) + F3 + F1 + b"x" +
        b"x" + b"\r" + F3 + b"h1" + b"\x1b", seed=8),
}

os.makedirs(OUT, exist_ok=True)
for name, data in CASES.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
