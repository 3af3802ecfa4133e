#!/usr/bin/env python3
"""Writes data/recipes.tsv, the 407 built-in crafting recipes, once.

The output is committed and reviewed; the build never runs this script. Recipe ids, products,
table positions, recipe-book places and the ingredients the game's rules name are placed by
hand below; every other ingredient, count and price comes from a seeded generator that picks
stackable crafting materials from data/items.tsv, so that a rerun gives the same file.

    python3 tools/recipegen/generate_recipes.py data/items.tsv > data/recipes.tsv
"""

import random
import sys

SEED = 20261218
MONEY = 352

items = {}
with open(sys.argv[1], encoding="utf-8") as f:
    for line in f:
        if line.startswith("#"):
            continue
        c = line.rstrip("\n").split("\t")
        items[int(c[0])] = (c[1], int(c[16]), int(c[5]))

# Ingredients chosen by the generator: stackable materials (equipment code 27).
NAMED = {382, 528, 839, 1623, 1946, 990, 3099, 3386, 3137, 3547, 766, 788, 809, 1839, 3565}
MATERIALS = sorted(i for i, (tag, code, st) in items.items()
                   if tag in ("ID_Make", "ID_Monster") and code == 27 and st == 1
                   and i not in NAMED)
rng = random.Random(SEED)


def materials(lo, hi, cmin=1, cmax=10):
    picked = rng.sample(MATERIALS, rng.randint(lo, hi))
    return [(i, rng.randint(cmin, cmax)) for i in picked]


def price(lo, hi):
    return rng.randint(lo // 100, hi // 100) * 100


# ---------------------------------------------------------------- combination recipes
# Products of the recipes the rules do not name: gear items of no rewrite and no fixed row.
RESERVED_PRODUCTS = {1338, 1810, 1811, 1812, 3387, 3388, 3389, 768, 1980, 1990}
for row in ((1979, 1980, 1989, 1990), (2235, 2236, 2245, 2246), (2059, 2060, 2069, 2070),
            (2323, 2324, 2333, 2334), (2147, 2148, 2157, 2158), (2411, 2412, 2421, 2422),
            (2499, 2500, 2509, 2510), (2587, 2588, 2597, 2598)):
    RESERVED_PRODUCTS.update(row)
GEAR_TAGS = ("ID_Sword", "ID_Axe", "ID_Spear", "ID_Bow", "ID_Throw", "ID_Fan", "ID_Net",
             "ID_Whip", "ID_Hood", "ID_Ring", "ID_Dress", "ID_Belt", "ID_Hand", "ID_Shoe")
product_pool = [i for i, (tag, code, st) in sorted(items.items())
                if tag in GEAR_TAGS and 1000 <= i <= 3500 and i not in RESERVED_PRODUCTS]
rng.shuffle(product_pool)

base = {}        # recipe id -> (product, pairs without money)
base[1] = (1338, [(i, 1) for i in range(1332, 1338)] + [(506, 1)])
base[2] = (1810, [(170, 0), (175, 0)])
base[10] = (768, [(766, 1), (531, 5), (532, 5), (1806, 5), (1807, 5), (674, 5), (1946, 5),
                  (990, 1), (1938, 1)])
base[11] = (1980, [(1979, 1), (2788, 10), (1808, 3), (1809, 3), (1807, 5), (1806, 5),
                   (1946, 5), (821, 2), (1613, 2), (1938, 2), (990, 1)])
base[23] = (1990, [(1989, 1), (2904, 1), (2906, 3), (2907, 3), (2908, 3), (2909, 3),
                   (2905, 8), (1613, 3), (1938, 3), (368, 100)])
# Two ingredients put into the grid in any, equal, amounts.
for rid, product in ((3, 1811), (4, 1812), (42, 3387), (43, 3388), (44, 3389)):
    a, b = rng.sample(MATERIALS, 2)
    base[rid] = (product, [(a, 0), (b, 0)])
COMBINATION_IDS = ([1] + list(range(2, 35)) + [36, 37, 39, 40, 41, 42, 43, 44, 48]
                   + list(range(58, 107)))
for rid in COMBINATION_IDS:
    if rid not in base:
        pairs = materials(2, 6, 1, 10)
        if rid == 33:
            pairs = [p for p in pairs] + [(990, 3)]
        base[rid] = (product_pool.pop(), pairs)


def with_extra(rid, extra, before_last=False):
    product, pairs = base[rid]
    if before_last:
        return product, pairs[:-1] + [extra] + pairs[-1:]
    return product, pairs + [extra]


combination = []   # (id, product, pairs)


def add(rid, rec=None):
    product, pairs = rec if rec else base[rid]
    combination.append((rid, product, pairs + [(MONEY, 0)]))


add(1, with_extra(1, (528, 1), before_last=True))
add(1)
for rid in (2, 3, 4):
    add(rid)
for rid, extra in ((2, 382), (3, 169), (4, 168)):
    add(rid, with_extra(rid, (extra, 1)))
add(5, with_extra(5, (839, 1)))
add(5)
add(6, with_extra(6, (1623, 1)))
add(6)
add(7)
add(7, with_extra(7, (1946, 1)))
add(8)
add(8, with_extra(8, (1946, 1)))
for rid in range(9, 14):
    add(rid)
add(13, with_extra(13, (1946, 1)))
for rid in range(14, 33):
    add(rid)
p33, pairs33 = base[33]
split33 = pairs33[:-1] + [(990, 1)] * 3
add(33)
add(33, (p33, pairs33 + [(3099, 1)]))
add(33, (p33, split33))
add(33, (p33, split33 + [(3099, 1)]))
for rid in (34, 36, 37, 39, 40):
    add(rid)
for rid in range(23, 33):
    add(rid, with_extra(rid, (3386, 1)))
for rid in (42, 43, 44, 41):
    add(rid)
add(41, with_extra(41, (3137, 1)))
add(48)
for rid in range(58, 107):
    add(rid)
add(106, with_extra(106, (3547, 1)))
assert len(combination) == 116, len(combination)

# ---------------------------------------------------------------- production recipes
A_IDS = [409, 418, 427, 436, 454, 463, 472, 481, 490]
B_IDS = [541, 551, 561, 571, 591, 601, 611, 621, 631]
C_IDS = [843, 854, 865, 876, 887, 898, 909, 920, 931]
WORN_EXACT = [1714 + 11 * k for k in range(9)]

tables = {t: [] for t in range(1, 8)}   # table -> [(id, product, first, money)]


def run(t, pairs_of_id_product, first=None, money=None):
    for n, (rid, product) in enumerate(pairs_of_id_product):
        f = first[n] if first else None
        m = money[n] if money else None
        tables[t].append((rid, product, f, m))


def seq(ids, products):
    assert len(ids) == len(products)
    return list(zip(ids, products))


PURCHASE = {368: 10100, 3134: 101500}

# Table 1
run(1, [(364, 3548), (363, 3547)])
run(1, seq(range(358, 363), [3151, 3137, 3147, 3148, 3418]))
run(1, [(357, 3099)])
run(1, seq([346, 341, 342, 343, 344, 345], [3080, 2905, 2906, 2907, 2908, 2909]))
run(1, seq([-9996, -9995, -9994, -9993], [1626, 1633, 1970, 1977]), first=[1375, 1376, 1634, 1635])
run(1, seq(range(294, 311, 2), [1853 + 10 * k for k in range(9)]),
    first=[1715 + 11 * k for k in range(9)])
run(1, seq(range(293, 310, 2), [1848 + 10 * k for k in range(9)]), first=WORN_EXACT)
run(1, seq([290, 291, 292, 339], [1946, 1808, 1809, 2872]))
run(1, seq(range(254, 271, 2), [1706 + 11 * k for k in range(9)]), first=C_IDS)
run(1, seq([250, 251, 252, 253, 71], [1625, 1623, 1806, 1807, 495]))
run(1, [(249, 1624)])
# Table 2
run(2, seq([196, 197, 198, 199, 200, 201, 202, 311, 347],
           [995, 986, 948, 954, 960, 966, 972, 1955, 2974]))
GROUPS = [((203, 204, 221, 240, 272, 281, 348), 996, 2910),
          ((205, 206, 222, 241, 273, 282, 349), 1032, 2916),
          ((207, 208, 223, 242, 274, 283, 350), 1068, 2922),
          ((209, 210, 224, 243, 275, 284, 351), 1104, 2928),
          ((211, 212, 225, 244, 276, 285, 352), 1140, 2934),
          ((213, 214, 226, 245, 277, 286, 353), 1176, 2940),
          ((215, 216, 227, 246, 278, 287, 354), 1212, 2946),
          ((217, 218, 228, 247, 279, 288, 355), 1248, 2952),
          ((219, 220, 229, 248, 280, 289, 356), 1284, 2958)]
for ids, p, q in GROUPS:
    run(2, seq(ids, [p, p + 6, p + 12, p + 18, p + 24, p + 30, q]))
run(2, [(156, 842), (157, 839), (0, 368), (71, 495), (0, 3134)])
# Table 3
run(3, seq([129, 130, 131, 132, 133, 336, 134, 135, 136, 137, 138, 337, 139, 140, 141, 142, 143, 338],
           [676, 677, 678, 187, 679, 2778, 680, 681, 682, 196, 683, 2779, 684, 685, 686, 241, 687, 2780]))
run(3, seq(range(167, 192, 3), C_IDS), first=B_IDS)
run(3, seq(range(84, 125, 5), [534, 544, 554, 564, 584, 594, 604, 614, 624]), first=A_IDS)
run(3, [(77, 533)])
# Table 4: built for class 101; the production page rewrites it per class.
CLASS_ITEMS_101 = [2706 + j for j in range(9)] + [1347, 1357, 1367]
TIERS = list(range(1, 10)) + [10, 11, 757]
run(4, seq(list(range(318, 335, 2)) + [238] * 3, CLASS_ITEMS_101), first=TIERS)
run(4, seq(list(range(319, 336, 2)) + [239] * 3, TIERS), first=CLASS_ITEMS_101)
# Table 5: built for class 101.
run(5, seq([312, 313, 314, 315, 316, 317, 230, 235], [2708, 2709, 2710, 2712, 2713, 2714, 1357, 1367]),
    first=[2707, 2708, 2709, 2711, 2712, 2713, 1347, 1357])
# Table 6
run(6, seq([79, 144, 145, 146, 151, 158, 161, 164], [11, 22, 34, 23, 35, 757, 779, 800]),
    first=[395, None, None, 692, 701, 641, 659, 650])
run(6, seq([72, 73, 74, 75, 76, 78, 0, 0], [528, 529, 530, 531, 532, 674, 368, 3134]))
run(6, [(71, 495), (340, 2892)])
run(6, seq(list(range(59, 71)) + [0, 0],
           [167, 371, 382, 373, 374, 375, 376, 377, 378, 379, 380, 381, 368, 3134]))
run(6, seq(range(32, 59), [71, 72, 74, 77, 78, 80, 83, 84, 86, 89, 90, 92, 101, 102, 104, 107,
                           108, 110, 113, 114, 116, 119, 120, 122, 364, 365, 367]))
# Table 7
run(7, seq(range(12, 32), [3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31, 32, 33]))
run(7, seq(range(3, 12), [115, 121, 73, 91, 103, 85, 79, 109, 366]))
run(7, [(1, 176), (2, 177)])

SIZES = {1: 55, 2: 77, 3: 37, 4: 24, 5: 8, 6: 59, 7: 31}
for t, n in SIZES.items():
    assert len(tables[t]) == n, (t, len(tables[t]))

# The recipe book's seven lists, as (recipe id, product) in display order.
BOOK = {
    1: [(12, 3), (13, 4), (14, 5), (15, 7), (16, 8), (17, 9), (79, 11), (158, 757),
        (25, 27), (26, 28), (27, 29), (28, 30), (29, 31), (30, 32), (31, 33), (145, 34), (151, 35), (164, 800),
        (18, 15), (19, 16), (20, 17), (21, 18), (22, 19), (23, 20), (24, 21), (144, 22), (146, 23), (161, 779)],
    2: [(312, 2708), (313, 2709), (314, 2710), (315, 2712), (316, 2713), (317, 2714), (230, 1357), (235, 1367),
        (-9996, 1626), (-9995, 1633), (-9994, 1970), (-9993, 1977),
        (32, 71), (35, 77), (38, 83), (41, 89), (44, 101), (47, 107), (50, 113), (53, 119), (56, 364),
        (33, 72), (36, 78), (39, 84), (42, 90), (45, 102), (48, 108), (51, 114), (54, 120), (57, 365),
        (5, 73), (9, 79), (8, 85), (6, 91), (7, 103), (10, 109), (3, 115), (4, 121), (11, 366),
        (34, 74), (37, 80), (40, 86), (43, 92), (46, 104), (49, 110), (52, 116), (55, 122), (58, 367),
        (84, 534), (89, 544), (94, 554), (99, 564), (104, 584), (109, 594), (114, 604), (119, 614), (124, 624),
        (167, 843), (170, 854), (173, 865), (176, 876), (179, 887), (182, 898), (185, 909), (188, 920), (191, 931),
        (254, 1706), (256, 1717), (258, 1728), (260, 1739), (262, 1750), (264, 1761), (266, 1772), (268, 1783), (270, 1794)],
    3: [(293, 1848), (295, 1858), (297, 1868), (299, 1878), (301, 1888), (303, 1898), (305, 1908), (307, 1918), (309, 1928),
        (294, 1853), (296, 1863), (298, 1873), (300, 1883), (302, 1893), (304, 1903), (306, 1913), (308, 1923), (310, 1933)],
    4: [(198, 948), (199, 954), (200, 960), (201, 966), (202, 972), (311, 1955), (347, 2974)]
       + [(ids[k], p + 6 * k if k < 6 else q) for k in range(7) for ids, p, q in GROUPS],
    5: [(61, 382), (72, 528), (157, 839), (251, 1623), (290, 1946), (341, 2905), (357, 3099), (359, 3137), (363, 3547)],
    6: [(59, 167), (60, 371), (62, 373), (63, 374), (64, 375), (65, 376), (66, 377), (67, 378), (68, 379), (69, 380),
        (70, 381), (0, 368), (0, 3134), (78, 674), (73, 529), (74, 530), (75, 531), (76, 532), (252, 1806), (253, 1807),
        (291, 1808), (292, 1809), (342, 2906), (343, 2907), (344, 2908), (345, 2909), (360, 3147), (361, 3148), (362, 3418),
        (1, 176), (2, 177), (71, 495), (196, 995),
        (77, 533), (156, 842), (250, 1625), (339, 2872), (346, 3080), (340, 2892), (358, 3151), (364, 3548)],
    7: [(129, 676), (134, 680), (139, 684), (130, 677), (135, 681), (140, 685), (131, 678), (136, 682), (141, 686),
        (132, 187), (137, 196), (142, 241), (133, 679), (138, 683), (143, 687), (336, 2778), (337, 2779), (338, 2780),
        (197, 986), (249, 1624)],
}
BOOK_SIZES = {1: 28, 2: 75, 3: 18, 4: 70, 5: 9, 6: 41, 7: 20}
for k, n in BOOK_SIZES.items():
    assert len(BOOK[k]) == n, (k, len(BOOK[k]))
# Records that share (id, product): the book shows the one at this place.
BOOK_CHOICE = {(71, 495): (6, 16), (0, 368): (6, 30), (0, 3134): (6, 31)}
book_place = {}
for k, entries in BOOK.items():
    for pos, key in enumerate(entries):
        if key in BOOK_CHOICE:
            place = BOOK_CHOICE[key]
        else:
            places = [(t, p) for t in tables for p, r in enumerate(tables[t]) if (r[0], r[1]) == key]
            assert len(places) == 1, (key, places)
            place = places[0]
        assert place not in book_place, place
        book_place[place] = (k, pos)
assert len(book_place) == 261

# Ingredients. Three copies of recipe 71 share one list.
shared = {}


def production_pairs(t, pos, rid, product, first, money):
    if product in PURCHASE and rid == 0:
        return [(MONEY, PURCHASE[product])]
    if rid == 71:
        if 71 not in shared:
            shared[71] = materials(2, 4) + [(MONEY, price(1000, 20000))]
        return shared[71]
    if (t, pos) == (1, 0):
        return ([(3544, 2), (3541, 2), (3546, 2), (3543, 2), (3542, 2), (3545, 2), (382, 10),
                 (MONEY, 1000000)])
    if t == 4:
        return [(first, 1), (MONEY, 1000 if pos in (0, 12) else price(1000, 5000))]
    pairs = [(first, 1)] if first is not None else []
    pairs += materials(1, 5 if first is None else 4, 1, 20)
    return pairs + [(MONEY, price(500, 200000))]


out = sys.stdout
out.write("# Built-in crafting recipes: one record per line, combination table (0) then production\n")
out.write("# tables 1..7, each in position order. Written once by tools/recipegen/generate_recipes.py\n")
out.write(f"# (seed {SEED}), then reviewed. book: recipe-book list 1..7 and place in it, or - -.\n")
out.write("# pairs: item:count in order; the last pair is always the money (352).\n")
out.write("#table\tposition\tid\tproduct\tbook\tbookPos\tpairs\n")


def fmt(pairs):
    return ",".join(f"{i}:{c}" for i, c in pairs)


for pos, (rid, product, pairs) in enumerate(combination):
    out.write(f"0\t{pos}\t{rid}\t{product}\t-\t-\t{fmt(pairs)}\n")
for t in range(1, 8):
    for pos, (rid, product, first, money) in enumerate(tables[t]):
        pairs = production_pairs(t, pos, rid, product, first, money)
        b = book_place.get((t, pos))
        bk = f"{b[0]}\t{b[1]}" if b else "-\t-"
        out.write(f"{t}\t{pos}\t{rid}\t{product}\t{bk}\t{fmt(pairs)}\n")
