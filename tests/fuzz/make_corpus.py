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
}

os.makedirs(OUT, exist_ok=True)
for name, data in CASES.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
