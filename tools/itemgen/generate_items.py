#!/usr/bin/env python3
"""Writes data/items.tsv, the built-in item table, once.

The output is committed and reviewed; the build never runs this script. Rows, counts and
id ranges that the game's rules depend on are placed by hand below; every other value comes
from a seeded generator so that a rerun gives the same file.

    python3 tools/itemgen/generate_items.py > data/items.tsv
"""

import random
import sys

SEED = 20240611
RECORDS = 3581
LAST_ID = 3580

# Kind tags and how many records carry each.
TAG_COUNTS = {
    "ID_Etc": 420, "ID_Sword": 221, "ID_Axe": 206, "ID_Spear": 206, "ID_Bow": 163,
    "ID_Throw": 163, "ID_Fan": 156, "ID_Potion": 151, "ID_Net": 151, "ID_Whip": 151,
    "ID_Hood": 123, "ID_Pendent": 123, "ID_Ring": 123, "ID_Dress": 123, "ID_Vest": 123,
    "ID_Belt": 123, "ID_Hand": 123, "ID_Shoe": 123, "ID_Ankle": 123, "ID_Monster": 111,
    "ID_Scroll": 80, "ID_Make": 58, "ID_Hammer": 48, "ID_Set": 42, "ID_Pants": 26,
    "ID_Charm": 22, "ID_Tab": 19, "ID_Food": 16, "ID_Hood_s": 6, "ID_Pendent_s": 6,
    "ID_Ring_s": 6, "ID_Jacket_s": 6, "ID_Vest_s": 6, "ID_Belt_s": 6, "ID_Hand_s": 6,
    "ID_Shoe_s": 6, "ID_Ankle_s": 6, "ID_Arrow": 4, "ID_Charml": 4, "ID_Bomb": 1,
}
assert len(TAG_COUNTS) == 40 and sum(TAG_COUNTS.values()) == LAST_ID

# The eight weapon kinds in the order of the class weapon blocks (classes 101, 103, 105,
# 102, 104, 106, 107, 108).
WEAPONS = ["ID_Sword", "ID_Axe", "ID_Spear", "ID_Bow", "ID_Throw", "ID_Fan", "ID_Net", "ID_Whip"]

# Worn kinds in the order of the nine-piece armour runs; gloves are the seventh.
ARMOUR = ["ID_Hood", "ID_Pendent", "ID_Ring", "ID_Dress", "ID_Vest", "ID_Belt", "ID_Hand",
          "ID_Shoe", "ID_Ankle"]
ARMOUR_NO_GLOVES = [t for t in ARMOUR if t != "ID_Hand"]
COMPANION_S = ["ID_Hood_s", "ID_Pendent_s", "ID_Ring_s", "ID_Jacket_s", "ID_Vest_s",
               "ID_Belt_s", "ID_Hand_s", "ID_Shoe_s", "ID_Ankle_s"]
PLAYER_CODE = {"ID_Hood": 101, "ID_Pendent": 108, "ID_Ring": 107, "ID_Dress": 103,
               "ID_Vest": 104, "ID_Belt": 106, "ID_Hand": 105, "ID_Shoe": 109,
               "ID_Ankle": 111, "ID_Pants": 110}
COMPANION_CODE = {k: v + 100 for k, v in PLAYER_CODE.items()}
for plain, s in zip(ARMOUR, COMPANION_S):
    COMPANION_CODE[s] = COMPANION_CODE[plain]

# Item series by id range (the fixed table of the item rules).
SERIES = {
    1: [(960, 965)], 2: [(966, 971)], 3: [(972, 977)], 4: [(1955, 1960)], 5: [(2974, 2979)],
    13: [(706, 708)], 14: [(709, 711)], 15: [(712, 714)], 16: [(6, 6), (18, 18), (30, 30)],
    17: [(10, 10), (22, 22), (34, 34), (391, 399), (688, 705)],
    18: [(11, 11), (23, 23), (35, 35), (635, 661), (663, 665)],
    19: [(757, 767), (779, 789), (800, 810)], 20: [(768, 778)],
    22: [(1347 + 30 * k, 1356 + 30 * k) for k in range(8)],
    23: [(1357 + 30 * k, 1366 + 30 * k) for k in range(8)] + [(i, i) for i in range(1587, 1609, 3)],
    24: [(1367 + 30 * k, 1376 + 30 * k) for k in range(8)] + [(i, i) for i in range(1588, 1610, 3)],
    25: [(i, i) for i in range(1589, 1611, 3)] + [(1626, 1705)],
    30: [(1014 + 36 * k, 1019 + 36 * k) for k in range(9)],
    31: [(1020 + 36 * k, 1025 + 36 * k) for k in range(9)],
    32: [(1026 + 36 * k, 1031 + 36 * k) for k in range(9)],
    33: [(2910, 2963)], 34: [(111, 114)], 35: [(115, 115)], 36: [(719, 719)],
    37: [(715, 718), (720, 723)], 38: [(728, 728)], 39: [(724, 727), (729, 732)],
    40: [(737, 737)], 41: [(733, 736), (738, 741)], 42: [(116, 116), (468, 476), (502, 502)],
    43: [(i, i) for i in (74, 80, 86, 92, 98, 104, 110, 122, 367)]
        + [(405, 467), (477, 494), (496, 501), (503, 505)],
    44: [(604, 613), (675, 675)], 45: [(534, 603), (614, 633), (666, 673)],
    46: [(909, 919)], 47: [(843, 908), (920, 941)], 48: [(1772, 1782)],
    49: [(1706, 1771), (1783, 1804)], 50: [(1829, 1829)], 51: [(1824, 1828), (1830, 1831)],
    52: [(1908, 1917), (1967, 1967)], 53: [(1848, 1907), (1918, 1937), (1961, 1966), (1968, 1969)],
    54: [(3046, 3056)], 55: [(2980, 3045), (3057, 3078)], 57: [(2847, 2847)],
    58: [(1338, 1338)], 59: [(1346, 1346)], 60: [(2701, 2701)], 61: [(2815, 2815)],
    62: [(3115, 3115)], 63: [(3150, 3150)], 64: [(3556, 3556)],
}
# The three highest weapon lines, one run per class and one single id per class.
for d in range(3):
    SERIES[26 + d] = ([(1970 + 10 * d, 1979 + 10 * d), (2050 + 10 * d, 2059 + 10 * d)]
                      + [r for j in range(6) for r in ((2130 + 88 * j + d, 2130 + 88 * j + d),
                                                      (2138 + 88 * j + 10 * d, 2147 + 88 * j + 10 * d))]
                      + [(2658 + d, 2658 + d), (2666 + d, 2666 + d)])
# The weapon lines 6..12: seven of each nine-item class weapon block from 2706.
for s in range(6, 13):
    SERIES[s] = [(2706 + 9 * k + s - 4, 2706 + 9 * k + s - 4) for k in range(8)]


def series_of(item_id):
    for s, ranges in SERIES.items():
        for lo, hi in ranges:
            if lo <= item_id <= hi:
                return s
    return 0


GLOVE_SERIES = {34, 35, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 57}
MASKS = [1338, 1346, 2701, 2815, 3115, 3150, 3556]

# Level of a series, used only to make prices and durability rise along the lines.
SERIES_LEVEL = {13: 33, 36: 33, 37: 33, 14: 50, 38: 50, 39: 50, 15: 60, 40: 60, 41: 60,
                1: 33, 30: 33, 2: 55, 17: 55, 22: 55, 31: 55, 3: 65, 19: 65, 24: 65, 32: 65,
                46: 65, 47: 65, 4: 70, 20: 70, 25: 70, 26: 70, 48: 70, 49: 70, 52: 70, 53: 70,
                5: 75, 27: 75, 33: 75, 18: 60, 23: 60, 44: 60, 45: 60, 28: 80, 54: 80, 55: 80,
                58: 48, 59: 48, 60: 48, 61: 50, 62: 50, 63: 50, 64: 50, 16: 10, 34: 1,
                35: 10, 42: 20, 43: 20, 50: 70, 51: 70, 57: 80, 6: 20, 7: 30, 8: 40, 9: 50,
                10: 60, 11: 70, 12: 80}

# The rows the rules name with all their values: tag, name, notUsable, stackable, icon,
# shopValue, buyPrice, sellPrice, maxDurability, repairPrice, attack, defence, equipCode.
FIXED_ROWS = {
    1: ("ID_Sword", "汉罗剑", 0, 0, 1, 42, 100, 0, 0, 0, 6, 0, 102),
    116: ("ID_Hand", "飞天护腕", 0, 0, 165, 134, 0, 70000, 3600, 64, 0, 60, 105),
    262: ("ID_Charml", "回城符", 0, 1, 213, 2, 200, 100, 0, 0, 0, 0, 7),
    352: ("ID_Etc", "金子", 0, 1, 347, 1, 0, 0, 0, 0, 0, 0, 0),
    1338: ("ID_Set", "午灵面具", 0, 0, 676, 500, 0, 0, 10000, 1500, 0, 0, 0),
    1611: ("ID_Arrow", "箭", 0, 1, 561, 0, 5, 2, 0, 0, 0, 0, 112),
    2805: ("ID_Etc", "仓库锁", 0, 0, 912, 10, 1000000, 500000, 0, 0, 0, 0, 0),
    3565: ("ID_Etc", "VIP 白钥匙", 1, 0, 719, 10, 0, 0, 0, 0, 0, 0, 27),
}

# Every id some rule of the interface names. None of them is picked as "not usable" and
# none of them is taken for an exchange token by the generator.
NAMED = set(
    [1, 3, 5, 10, 14, 15, 17, 22, 27, 29, 100, 115, 116, 124, 138, 164, 165, 166, 167,
     168, 169, 170, 171, 173, 175, 262, 266, 267, 352, 357, 364, 365, 366, 367, 368, 371,
     372, 382, 395, 495, 506, 528, 529, 530, 531, 532, 533, 662, 674, 719, 728, 742, 743,
     744, 745, 747, 757, 766, 779, 788, 800, 809, 821, 839, 842, 843, 851, 852, 862, 985,
     986, 989, 990, 992, 993, 1320, 1375, 1376, 1405, 1406, 1611, 1612, 1613, 1623, 1624,
     1625, 1634, 1635, 1636, 1644, 1645, 1714, 1724, 1805, 1806, 1807, 1808, 1809, 1810,
     1819, 1839, 1938, 1946, 2675, 2702, 2703, 2704, 2788, 2805, 2806, 2807, 2808, 2872,
     2892, 2904, 2905, 2906, 2907, 2908, 2909, 2964, 2965, 2966, 3080, 3093, 3094, 3099,
     3106, 3107, 3108, 3109, 3116, 3117, 3124, 3134, 3137, 3142, 3147, 3148, 3151, 3379,
     3380, 3383, 3384, 3385, 3386, 3393, 3417, 3418, 3439, 3457, 3458, 3459, 3460, 3462,
     3529, 3532, 3533, 3534, 3535, 3541, 3542, 3543, 3544, 3545, 3546, 3547, 3548, 3563,
     3564, 3565]
    + list(range(71, 123)) + list(range(276, 352)) + list(range(1332, 1338)) + list(range(2840, 2850))
    + MASKS)

tags = [None] * (LAST_ID + 1)
codes = [None] * (LAST_ID + 1)


def force(item_id, tag, code=None):
    if tags[item_id] is not None and tags[item_id] != tag:
        raise SystemExit(f"id {item_id}: {tags[item_id]} and {tag}")
    tags[item_id] = tag
    if code is not None:
        codes[item_id] = code


def force_run(lo, hi, tag_of, code_of):
    for i in range(lo, hi + 1):
        t = tag_of(i)
        force(i, t, code_of(t))


def weapon(k):
    return WEAPONS[k % 8]


def player_code(t):
    return 102 if t in WEAPONS else PLAYER_CODE[t]


def armour_run(lo, hi, per_kind, kinds=ARMOUR_NO_GLOVES):
    """Armour ids lo..hi: gloves where the series says so, the other kinds in runs."""
    j = 0
    for i in range(lo, hi + 1):
        if series_of(i) in GLOVE_SERIES:
            force(i, "ID_Hand", 105)
            continue
        t = kinds[(j // per_kind) % len(kinds)]
        force(i, t, PLAYER_CODE[t])
        j += 1


def armour_block(lo, per_kind, kinds=ARMOUR):
    """len(kinds) runs of per_kind ids each, in the order given."""
    for n, t in enumerate(kinds):
        for i in range(lo + n * per_kind, lo + (n + 1) * per_kind):
            force(i, t, PLAYER_CODE[t])


# Fixed rows first.
for item_id, row in FIXED_ROWS.items():
    force(item_id, row[0], row[12])

# Weapon lines (code 102).
force_run(1, 36, lambda i: weapon((i - 1) // 12), player_code)
force_run(1347, 1586, lambda i: weapon((i - 1347) // 30), player_code)
force_run(1587, 1610, lambda i: weapon((i - 1587) // 3), player_code)
force_run(1626, 1705, lambda i: weapon((i - 1626) // 10), player_code)
force_run(2706, 2777, lambda i: weapon((i - 2706) // 9), player_code)
for s in (26, 27, 28):
    for lo, hi in SERIES[s]:
        for i in range(lo, hi + 1):
            if i < 2050:
                k = 0
            elif i >= 2666:
                k = 0  # the first class line's three pieces come last
            else:
                k = 1 + (i - 2050) // 88
            force(i, weapon(k), 102)
for s in (13, 14, 15, 17, 18, 19, 20):
    for lo, hi in SERIES[s]:
        if lo < 37:
            continue
        for i in range(lo, hi + 1):
            force(i, weapon((i - lo) * 8 // (hi - lo + 1)), 102)
force(2840, "ID_Sword", 102)

# Companion weapons (202) and companion armour (201, 203..211).
for lo, hi in ((942, 977), (1955, 1960), (2974, 2979)):
    force_run(lo, hi, lambda i: "ID_Hammer", lambda t: 202)
force_run(996, 1319, lambda i: ARMOUR[(i - 996) // 36], lambda t: COMPANION_CODE[t])
force_run(2910, 2963, lambda i: COMPANION_S[(i - 2910) // 6], lambda t: COMPANION_CODE[t])

# Player armour: nine-piece runs, gloves seventh.
for lo in (843, 1706, 2980, 3166):
    armour_block(lo, 11)
armour_block(1823, 1)
armour_block(1848, 10)
armour_block(1961, 1)
armour_block(2841, 1)
# Ten-piece runs that carry trousers as their fifth kind.
WITH_PANTS = ["ID_Hood", "ID_Pendent", "ID_Ring", "ID_Dress", "ID_Pants", "ID_Vest",
              "ID_Belt", "ID_Hand", "ID_Shoe", "ID_Ankle"]
armour_block(405, 9, WITH_PANTS)
armour_block(534, 10, WITH_PANTS)
armour_run(496, 504, 1)
force(505, "ID_Pants", 110)
armour_run(666, 673, 1)
force(675, "ID_Hand", 105)
for lo in (715, 724, 733):
    armour_run(lo, lo + 8, 1)
# The early set: one kind per six ids, 95..100 trousers; 111..116 are gloves and the two
# ids after them belts.
for i in range(71, 125):
    t = WITH_PANTS[(i - 71) // 6] if (i - 71) // 6 < 4 else \
        ["ID_Pants", "ID_Vest", "ID_Belt", "ID_Hand", "ID_Shoe"][(i - 95) // 6]
    if series_of(i) in GLOVE_SERIES:
        t = "ID_Hand"
    elif t == "ID_Hand":
        t = "ID_Belt"
    force(i, t, PLAYER_CODE[t])
armour_block(364, 1, ["ID_Ankle", "ID_Ankle", "ID_Ankle", "ID_Ankle"])

# Masks.
for m in MASKS:
    force(m, "ID_Set", 0)
for i in range(1332, 1338):  # the six pieces of the first mask
    force(i, "ID_Set", 27)

# Consumables and other kinds the rules name.
for i in (168, 169, 170, 171, 172, 173, 174, 175, 176, 1320):
    force(i, "ID_Potion", 1)
force_run(272, 351, lambda i: "ID_Scroll", lambda t: 5)  # mastery manuals
force_run(263, 265, lambda i: "ID_Charml", lambda t: 7)
force(1612, "ID_Arrow", 112)
force(1613, "ID_Arrow", 27)
force(1614, "ID_Arrow", 27)
# Crafting materials the recipes name.
for i in (382, 506, 528, 529, 530, 531, 532, 674, 821, 839, 990, 1623, 1806, 1807, 1808,
          1809, 1938, 1946, 2788, 2904, 2905, 2906, 2907, 2908, 2909, 3386, 3541, 3542, 3543,
          3544, 3545, 3546):
    force(i, "ID_Make", 27)
for i in (3117, 3417):
    force(i, "ID_Charm", 3)
for i in (166, 167, 357, 3116, 3124, 495, 266, 267, 992, 993, 2675, 2806, 2807, 2808,
          742, 743, 744, 745, 662, 985, 986, 989, 1839, 1624, 2964, 2965, 2966, 533, 842,
          1625, 3080, 3151, 3548, 2872, 2892, 3093, 3094, 3393, 3532, 3533, 3563, 3564,
          3439, 3534, 3535, 747, 3106, 3107, 3108, 3109, 3457, 3458, 3459, 3460, 3462):
    force(i, "ID_Etc")
force(1819, "ID_Tab", 4)

# Everything else: the remaining counts of every tag, in shuffled runs over the free ids.
rng = random.Random(SEED)
left = dict(TAG_COUNTS)
for i in range(1, LAST_ID + 1):
    if tags[i] is not None:
        left[tags[i]] -= 1
over = {t: -n for t, n in left.items() if n < 0}
if over:
    raise SystemExit(f"too many forced: {over}")
chunks = []
for t, n in sorted(left.items()):
    while n > 0:
        c = min(n, rng.randint(4, 14))
        chunks.append((t, c))
        n -= c
rng.shuffle(chunks)
free = [i for i in range(1, LAST_ID + 1) if tags[i] is None]
assert len(free) == sum(left.values()), (len(free), sum(left.values()))
pos = 0
for t, c in chunks:
    for i in free[pos:pos + c]:
        tags[i] = t
    pos += c

CONSUMABLE_CODE = {"ID_Potion": 1, "ID_Food": 2, "ID_Charm": 3, "ID_Tab": 4, "ID_Scroll": 5,
                   "ID_Bomb": 6, "ID_Charml": 7, "ID_Make": 27, "ID_Monster": 27,
                   "ID_Arrow": 27, "ID_Set": 27}
for i in range(1, LAST_ID + 1):
    if codes[i] is not None:
        continue
    t = tags[i]
    if t in WEAPONS:
        codes[i] = 102
    elif t == "ID_Hammer":
        codes[i] = 202
    elif t in PLAYER_CODE:
        codes[i] = PLAYER_CODE[t]
    elif t in COMPANION_S:
        codes[i] = COMPANION_CODE[t]
    elif t in CONSUMABLE_CODE:
        codes[i] = CONSUMABLE_CODE[t]
    else:
        codes[i] = 0

# Exchange tokens and materials among the unnamed miscellaneous items.
etc_free = [i for i in range(1, LAST_ID + 1)
            if tags[i] == "ID_Etc" and i not in NAMED and i not in FIXED_ROWS]
for i in rng.sample(etc_free, 16):
    codes[i] = 8
for i in rng.sample([i for i in etc_free if codes[i] == 0], 60):
    codes[i] = 27

# Stacking the rules rely on: moved whole, refused on the amount path, amounts on the
# special storage page, counted by amount; tools that lock their bag slot and the items
# that stand for each other (3565 for 1839) do not stack.
STACKS = {i: 1 for i in (166, 170, 175, 742, 743, 744, 745, 662, 985, 986, 989, 382, 528,
                         839, 1623, 1946, 1806, 1807, 1808, 1809, 2788, 1938, 990)}
STACKS.update({i: 0 for i in (357, 3116, 3124, 1839, 2806, 2807, 2808, 3117, 3417, 1624,
                             2964, 2965, 2966, 533, 842, 1625, 3080, 3151, 3548, 2872, 2892)})

GEAR = set(WEAPONS) | set(ARMOUR) | set(COMPANION_S) | {"ID_Hammer", "ID_Pants"}

# Not usable: monster parts, crafting materials and part of the miscellany; 455 in all.
not_usable = {3565}
for i in range(1, LAST_ID + 1):
    if tags[i] in ("ID_Monster", "ID_Make") and i not in NAMED:
        not_usable.add(i)
pool = [i for i in etc_free if codes[i] != 8]
not_usable.update(rng.sample(pool, 455 - len(not_usable)))
assert len(not_usable) == 455

SYLLABLES = ("青云 赤霞 玄武 白虎 紫电 寒冰 烈焰 流星 苍龙 飞凤 天罡 地煞 灵犀 碧落 金刚 "
             "银月 铁骨 乌金 雷鸣 风行 幽冥 太乙 昆仑 蓬莱 长生 无极 凌霄 沧海 落日 残阳 "
             "秋水 春雷 惊鸿 游龙 伏虎 追魂 破军 贪狼 七星 北斗 南华 东岳 西凉 中原 江湖 "
             "侠客 书生 将军 霸王 神威 圣光 暗影 血色 翡翠 琥珀 玲珑 逍遥 清风 明月").split()
SUFFIX = {
    "ID_Sword": ["剑"], "ID_Axe": ["斧"], "ID_Spear": ["枪"], "ID_Bow": ["弓"],
    "ID_Throw": ["飞镖", "飞刀"], "ID_Fan": ["扇"], "ID_Net": ["索", "网"], "ID_Whip": ["鞭"],
    "ID_Hammer": ["爪", "牙"], "ID_Hood": ["冠", "头巾"], "ID_Pendent": ["项链", "坠"],
    "ID_Ring": ["戒指"], "ID_Dress": ["长袍"], "ID_Vest": ["铠甲", "战衣"],
    "ID_Belt": ["腰带"], "ID_Hand": ["护腕"], "ID_Shoe": ["靴"], "ID_Ankle": ["护踝"],
    "ID_Pants": ["裤"], "ID_Hood_s": ["兽冠"], "ID_Pendent_s": ["兽坠"],
    "ID_Ring_s": ["兽环"], "ID_Jacket_s": ["兽衣"], "ID_Vest_s": ["兽甲"],
    "ID_Belt_s": ["兽带"], "ID_Hand_s": ["兽腕"], "ID_Shoe_s": ["兽靴"],
    "ID_Ankle_s": ["兽踝"], "ID_Potion": ["药", "丹", "散"], "ID_Scroll": ["秘籍"],
    "ID_Make": ["矿石", "木材", "皮革", "丝线"], "ID_Monster": ["兽骨", "兽皮", "羽毛"],
    "ID_Set": ["面具", "碎片"], "ID_Charm": ["符"], "ID_Charml": ["符"],
    "ID_Tab": ["令牌"], "ID_Food": ["饼", "酒", "果"], "ID_Arrow": ["箭"],
    "ID_Bomb": ["雷"], "ID_Etc": ["宝盒", "钥匙", "令", "石", "卷轴", "信物", "灯"],
}
KIND_WORD = {
    "ID_Potion": "服用后恢复体力。", "ID_Scroll": "修炼武学的秘籍。",
    "ID_Make": "制作物品所需的材料。", "ID_Monster": "从怪物身上得到的材料。",
    "ID_Set": "戴上后可以变身。", "ID_Charm": "使用后发挥符咒之力。",
    "ID_Charml": "使用后回到城中。", "ID_Tab": "记载着秘密的令牌。",
    "ID_Food": "吃下后精神百倍。", "ID_Arrow": "弓手使用的箭矢。",
    "ID_Bomb": "投掷后爆炸。", "ID_Etc": "用途不明的物品。",
}
CN_DIGITS = "零一二三四五六七八九十"


def level_of(i):
    s = series_of(i)
    if s in SERIES_LEVEL:
        return SERIES_LEVEL[s]
    if i <= 36:  # three weapon kinds of twelve tiers
        return 1 + 5 * ((i - 1) % 12)
    return 1 + (i * 7919) % 80


def make_name(i, t):
    word = rng.choice(SYLLABLES)
    name = word + rng.choice(SUFFIX[t])
    if t in GEAR:
        name += "·" + CN_DIGITS[1 + (level_of(i) // 10) % 10]
    assert len(name.encode("gbk")) <= 23
    return name


def make_description(i, t):
    if t in GEAR:
        d = f"需要等级{level_of(i)}。" + ("锋利的兵器。" if codes[i] in (102, 202) else "坚固的防具。")
    else:
        d = KIND_WORD[t]
    assert len(d.encode("gbk")) <= 63 and "\n" not in d
    return d


rows = []
for i in range(1, LAST_ID + 1):
    t = tags[i]
    lvl = level_of(i)
    gear = t in GEAR
    if i in FIXED_ROWS:
        f = FIXED_ROWS[i]
        name = f[1]
        nu, st, icon, shop, buy, sell, dur, rep, att, dfn, eq = f[2:]
        extra140 = 0
    else:
        name = make_name(i, t)
        nu = 1 if i in not_usable else 0
        st = 0 if gear or t == "ID_Set" and codes[i] == 0 else 1
        if t == "ID_Etc" and codes[i] == 0 and rng.random() < 0.5:
            st = 0
        if t == "ID_Scroll":
            st = 0
        st = STACKS.get(i, st)
        icon = 1 + (i * 37 + rng.randint(0, 1000)) % 1377
        shop = max(1, lvl * rng.randint(2, 6)) if gear else rng.randint(0, 50)
        buy = (lvl * lvl * 10 + rng.randint(0, 9) * 100) if gear else rng.randint(1, 200) * 10
        sell = buy // 2 if rng.random() < 0.9 else 0
        dur = (20 + lvl // 2) * 100 if gear else 0
        rep = max(1, lvl // 2 + rng.randint(0, 20)) if gear else 0
        att = lvl + rng.randint(1, 20) if codes[i] in (102, 202) else 0
        dfn = lvl * 2 + rng.randint(0, 40) if gear and codes[i] not in (102, 202) else 0
        eq = codes[i]
        extra140 = 0
        if t == "ID_Set" and codes[i] == 0:  # masks wear like the first one
            shop, buy, sell, dur, rep = 500, 0, 0, 10000, 1500
    code = 1000 + i
    rows.append((i, t, code, name, nu, st, 0, icon, shop, buy, sell, extra140, dur, rep, att,
                 dfn, eq, "-", make_description(i, t)))

out = sys.stdout
out.write("# Built-in item table: one record per line, record index order (item id = index + 1).\n")
out.write("# Written once by tools/itemgen/generate_items.py (seed %d), then reviewed.\n" % SEED)
out.write("# Texts are UTF-8 here and GBK in the module; \\\\ and \\xHH escapes are allowed.\n")
out.write("# extra: the 35 values from offset 164, comma-separated, or - when all are 0.\n")
out.write("#id\ttag\tcode\tname\tnotUsable\tstackable\treserved\ticon\tshopValue\tbuyPrice\t"
          "sellPrice\tdata140\tmaxDurability\trepairPrice\tattack\tdefence\tequipCode\textra\t"
          "description\n")
for r in rows:
    out.write("\t".join(str(v) for v in r) + "\n")
out.write("\t".join(["0", "", "0", ""] + ["0"] * 13 + ["-", ""]) + "\n")
