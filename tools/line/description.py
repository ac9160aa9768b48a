# The sample line "Каменноозерск-I - Борчан" with the northern branch from
# Сай-Кемер to Ельдагир, as the generator tools/make_line.py builds it into
# data/line/.  This file is the one place to edit when the line changes:
# names, the places of the stations on the diagram, the tracks of the small stations,
# the block sections of every line section, the speed limits, the stopping
# times, the timetable and the formation plan.  The numbers that the engine
# knows by heart (sections, lamps, virtual groups, kilometres of the end
# stations) are marked "fixed"; the layout check tests/layout_check_test.cpp
# names every one of them that a change moves.  Run tools/make_line.py after
# an edit and commit its output with the description.

# Station names (code: name, the form after "по").  "&" splits a name into
# two lines on the train charts.
NAMES = {
    1: ("Каменно&озерск-I", "Каменноозерску-I"),
    2: ("К-Озерск II", "К-Озерску II"),
    3: ("Ольхин", "Ольхину"),
    4: ("Копанский", "Копанскому"),
    5: ("Гранитов", "Гранитову"),
    6: ("Вырьял", "Вырьялу"),
    7: ("Сай-Кемер", "Сай-Кемеру"),
    8: ("Кыр-Ирта", "Кыр-Ирте"),
    9: ("Ласкарев", "Ласкареву"),
    10: ("Рыжаковка", "Рыжаковке"),
    11: ("Мохтинский", "Мохтинскому"),
    12: ("Борчан", "Борчану"),
    13: ("Ельдагир", "Ельдагиру"),
    14: ("Ветлянск", "Ветлянску"),
    15: ("Кырта", "Кырте"),
    16: ("Тавдинь", "Тавдиню"),
    17: ("Липоватово", "Липоватову"),
    18: ("Малый &Тавдинь", "Малому Тавдиню"),
    19: ("Тайгинск", "Тайгинску"),
}

# The name as it is drawn in its band of Pult.bmp (stations 1..12).
PLATE_NAMES = {k: v[0].replace("&", "") for k, v in NAMES.items() if k <= 12}

# Diagram: one view 1280 x 1024, clock at x 600.  Station reference points
# (the row of the main track), three rows of four stations.
VIEW = dict(width=1280, height=1024, clock_x=600)
POSITION = {
    1: (175, 200), 2: (475, 200), 3: (770, 200), 4: (1085, 200),
    5: (175, 480), 6: (455, 480), 7: (900, 480), 8: (1150, 480),
    9: (135, 790), 10: (415, 790), 11: (690, 790), 12: (1020, 790),
}
# Extra height between the reference point and the name plate.
NAME_RISE = {1: 25, 3: 15, 5: 15, 7: 25}

# Small stations worked by the dispatcher from the keypad: tracks from top
# to bottom of the diagram (1 is track I, the main track).  Only tracks I, 2,
# 3 and 5 have keypad buttons.
SMALL = {
    2: [2, 1, 3, 5],
    4: [2, 1, 3],
    6: [2, 1, 3],
    8: [2, 1, 3],
    9: [1, 3],
    10: [2, 1, 3],
    11: [2, 1, 3, 5],
}
SMALL_TRACK_M = 1200       # length of every track of a small station
SMALL_TRACK_LIMIT = (80, 70)   # track I: passenger, freight km/h
SIDE_TRACK_LIMIT = (40, 40)    # other tracks
SWITCH_DIVERGING = 40          # through a reversed switch

# Section numbers of the small stations (consecutive from the first).
SMALL_FIRST = {2: 20, 4: 93, 6: 151, 8: 213, 9: 233, 10: 253, 11: 273}

# Line sections 0..10 of the main line (line p between stations p + 1 and
# p + 2) and 11, the branch Сай-Кемер - Ельдагир.  first = number of the
# block section next to the lower station code, count = block sections,
# metres = their lengths (the last line of each chain is closed by the
# generator so that the fixed kilometres of the end stations hold).
LINES = {
    0: dict(first=17, count=2, metres=1600),           # fixed 17, 18
    1: dict(first=56, count=15, metres=2000),          # fixed end 70
    2: dict(first=79, count=14, metres=2000),          # fixed start 79
    3: dict(first=100, count=11, metres=2100),         # fixed end 110
    4: dict(first=137, count=14, metres=2000),         # fixed start 137
    5: dict(first=158, count=25, metres=1420),         # fixed end 182
    6: dict(first=205, count=6, metres=1400),          # fixed start 205
    7: dict(first=225, count=6, metres=1400),
    8: dict(first=245, count=6, metres=1400),
    9: dict(first=265, count=6, metres=1400),
    10: dict(first=292, count=8, metres=None),         # fixed end 299, closed
    11: dict(first=325, count=26, metres=None),        # fixed 325..350, closed
}
LINE_LIMIT = (80, 80)
# Speed restrictions on the line (block section: passenger, freight km/h).
LINE_RESTRICTIONS = {
    60: (60, 50), 61: (60, 50),          # curves on the way to Ольхин
    105: (70, 60),                       # the bridge before Гранитов
    170: (60, 50), 171: (60, 50), 172: (60, 50),   # the pass between Вырьял and Сай-Кемер
    333: (50, 50), 334: (50, 50),        # the branch over the ridge
    295: (70, 60),                       # the level crossing before Борчан
}

# Stopping points and stop minutes (passenger, freight); 0 passenger =
# the timetable alone decides, 0 freight = freight trains do not stop.
STOPS = {
    1: (0, 10), 2: (0, 0), 3: (2, 0), 4: (0, 0), 5: (2, 0), 6: (0, 0),
    7: (3, 10), 8: (0, 0), 9: (0, 0), 10: (0, 0), 11: (0, 0), 12: (2, 10),
}
# Distance of a stopping point from the end of the track (metres).
STOP_BEFORE_END = 60

# Timetable.  Passenger trains: number, route (station codes in running
# order), start time at the first station, stand at the first station
# (minutes), whether it starts or ends on the section (1) or runs on beyond
# it (2), stops (station: minutes; stations not listed are passed).
# Freight trains: number, route, time at the first station.
PASSENGER_SPEED = 70      # km/h between stops
FREIGHT_SPEED = 50
PASSENGER = [
    # odd, Каменноозерск-I -> Борчан
    dict(no=101, route=(1, 12), time="0610", first_stand=25, begin=1, end=1,
         stops={3: 2, 5: 2, 7: 5}),
    dict(no=103, route=(1, 12), time="1420", first_stand=25, begin=1, end=1,
         stops={2: 1, 3: 2, 5: 2, 6: 1, 7: 5, 9: 1, 11: 1}),
    dict(no=105, route=(1, 12), time="1805", first_stand=25, begin=1, end=1,
         stops={3: 2, 5: 2, 7: 5}),
    dict(no=601, route=(1, 12), time="1245", first_stand=25, begin=1, end=2,
         stops={3: 2, 5: 2, 7: 5}),
    # suburban Каменноозерск-I - Сай-Кемер and back (turned at Сай-Кемер)
    dict(no=6001, route=(1, 7), time="0720", first_stand=25, begin=1, end=1,
         stops={2: 1, 3: 1, 4: 1, 5: 1, 6: 1}),
    dict(no=6003, route=(1, 7), time="1640", first_stand=25, begin=1, end=1,
         stops={2: 1, 3: 1, 4: 1, 5: 1, 6: 1}),
    # even, Борчан -> Каменноозерск-I
    dict(no=102, route=(12, 1), time="1125", first_stand=25, begin=1, end=1,
         stops={7: 5, 5: 2, 3: 2}),
    dict(no=104, route=(12, 1), time="2050", first_stand=25, begin=1, end=1,
         stops={11: 1, 9: 1, 7: 5, 6: 1, 5: 2, 3: 2, 2: 1}),
    dict(no=106, route=(12, 1), time="0530", first_stand=25, begin=1, end=1,
         stops={7: 5, 5: 2, 3: 2}),
    dict(no=602, route=(12, 1), time="0850", first_stand=3, begin=2, end=1,
         stops={7: 5, 5: 2, 3: 2}),
    dict(no=6002, route=(7, 1), time="1050", first_stand=25, begin=1, end=1,
         stops={6: 1, 5: 1, 4: 1, 3: 1, 2: 1}),
    dict(no=6004, route=(7, 1), time="2010", first_stand=25, begin=1, end=1,
         stops={6: 1, 5: 1, 4: 1, 3: 1, 2: 1}),
    # the branch: Борчан -> Ельдагир (-> Кырта) and back
    dict(no=652, route=(12, 13), time="0915", first_stand=25, begin=1, end=2,
         stops={11: 1, 9: 1, 7: 4}),
    dict(no=651, route=(13, 12), time="0130", first_stand=0, begin=2, end=1,
         stops={7: 4, 9: 1, 11: 1}),
    dict(no=654, route=(12, 13), time="1700", first_stand=25, begin=1, end=2,
         stops={7: 4}),
    dict(no=653, route=(13, 12), time="1950", first_stand=0, begin=2, end=1,
         stops={7: 4}),
]
# Freight trains stand at their origin (formation) and at the junction.
FREIGHT_ORIGIN_STAND = 150
FREIGHT_BEYOND_STAND = 20
FREIGHT_JUNCTION_STAND = 15
FREIGHT = [
    dict(no=2001, route=(1, 12), time="0130"),
    dict(no=2003, route=(1, 12), time="0745"),
    dict(no=2005, route=(1, 12), time="1310"),
    dict(no=2007, route=(1, 12), time="2220"),
    dict(no=2011, route=(1, 12), time="1600"),
    dict(no=2201, route=(13, 12), time="0440"),
    dict(no=2203, route=(13, 12), time="1930"),
    dict(no=2002, route=(12, 1), time="0205"),
    dict(no=2004, route=(12, 1), time="0640"),
    dict(no=2006, route=(12, 1), time="1215"),
    dict(no=2008, route=(12, 1), time="1745"),
    dict(no=2012, route=(12, 1), time="2305"),
    dict(no=2202, route=(12, 13), time="0325"),
    dict(no=2204, route=(12, 13), time="1450"),
]

# Formation plan.  queue: index of the approach (Data_Podhod_Form order);
# minutes_before: how long before its first timetable time the train is
# due at its approach; origin, destination; consist: consist type for
# freight, number of cars for passenger trains; after: the inbound train
# whose return working this is (0 = comes from its approach by the plan);
# calendar: (first date, last date, period, [list]) or None.
PLAN = [
    dict(no=101, queue=0, origin=1, dest=12, consist=12),
    dict(no=103, queue=0, origin=1, dest=12, consist=10, after=106),
    dict(no=105, queue=0, origin=1, dest=12, consist=12, after=102),
    dict(no=601, queue=0, origin=1, dest=19, consist=14, after=602),
    dict(no=6001, queue=0, origin=1, dest=7, consist=6),
    dict(no=6002, queue=0, origin=7, dest=1, consist=6, after=6001),
    dict(no=6003, queue=0, origin=1, dest=7, consist=6, after=6002),
    dict(no=6004, queue=0, origin=7, dest=1, consist=6, after=6003),
    dict(no=102, queue=2, origin=12, dest=1, consist=12, after=101),
    dict(no=104, queue=2, origin=12, dest=1, consist=10, after=103),
    dict(no=106, queue=2, origin=12, dest=1, consist=10,
         calendar=(0, 0, 1, [131])),
    dict(no=602, queue=3, origin=19, dest=1, consist=14),
    dict(no=652, queue=2, origin=12, dest=15, consist=8,
         calendar=(106, 3009, 0, [])),
    dict(no=651, queue=5, origin=15, dest=12, consist=8, after=652),
    dict(no=654, queue=2, origin=12, dest=18, consist=6),
    dict(no=653, queue=5, origin=18, dest=12, consist=6, after=654),
    dict(no=2001, queue=1, origin=1, dest=19, consist=0),
    dict(no=2003, queue=1, origin=1, dest=19, consist=4),
    dict(no=2005, queue=1, origin=1, dest=19, consist=1),
    dict(no=2007, queue=1, origin=1, dest=19, consist=8),
    dict(no=2011, queue=1, origin=1, dest=12, consist=0),
    dict(no=2201, queue=5, origin=14, dest=19, consist=5),
    dict(no=2203, queue=5, origin=17, dest=19, consist=9),
    dict(no=2002, queue=3, origin=19, dest=1, consist=0),
    dict(no=2004, queue=3, origin=19, dest=1, consist=7),
    dict(no=2006, queue=3, origin=19, dest=1, consist=6),
    dict(no=2008, queue=3, origin=19, dest=1, consist=1),
    dict(no=2012, queue=2, origin=12, dest=1, consist=0),
    dict(no=2202, queue=3, origin=19, dest=14, consist=1),
    dict(no=2204, queue=3, origin=19, dest=17, consist=4),
    dict(no=4501, queue=5, origin=14, dest=12, consist=3, time="1030"),
]
# How many minutes before its first timetable time a plan train is due at
# its approach (trains formed at a station stand there first).
PLAN_LEAD = {0: 3, 1: 3, 2: 3, 3: 3, 4: 3, 5: 3}
