#!/usr/bin/python3
"""Draws the playing program's pictures into resources/.

Usage: /usr/bin/python3 tools/gen_pictures.py [REPO_ROOT]

Needs Debian's python3-pil and fonts-arphic-ukai (the Chinese piece names and
the river text are drawn with AR PL UKai). Everything is drawn from code and
fixed random seeds, so a run gives the same files again. Written files:
  png/247..274  the eight piece sheets, 7 x 2 frames of 170 pixels
                (frame = 7 - piece kind: king, chariot, cannon, horse,
                elephant, adviser, pawn; red on the first row, black below)
  png/253..268  the board textures of board types 6 to 21 (tiled)
  png/250       the river ornament; png/276 the iron-pawn marker
  png/277, 278  the side-to-move markers, red and black
  bitmap/...    toolbar strips (normal and hot, large and small), the five
                language flags, the palette picture, the database preview
                pieces (a 7 x 2 sheet whose top-left pixel is transparent)
  icon/...      the program's icons
"""
import math
import random
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT = "/usr/share/fonts/truetype/arphic/ukai.ttc"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FRAME = 170      # piece frame: the largest board cell
OVER = 3         # pieces are drawn this many times larger, then reduced

TRADITIONAL = ["帥俥炮傌相仕兵", "將車砲馬象士卒"]
SIMPLIFIED = ["帅车炮马相仕兵", "将车炮马象士卒"]
WESTERN = ["KRCNBAP", "KRCNBAP"]


def font(size, path=FONT):
    return ImageFont.truetype(path, size)


def save_png(img, path, colours=None):
    path.parent.mkdir(parents=True, exist_ok=True)
    if colours:
        img = img.quantize(colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    img.save(path, optimize=True)


def save_bmp(img, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path)


# ---------------------------------------------------------------- noise

def smooth_noise(size, cells, seed, octaves=4):
    """Seamless greyscale noise: random cells, tiled 3 x 3, enlarged, cut."""
    rnd = random.Random(seed)
    out = None
    weight = 1.0
    total = 0.0
    for o in range(octaves):
        n = cells * (2 ** o)
        small = Image.new("L", (n, n))
        small.putdata([rnd.randrange(256) for _ in range(n * n)])
        tiled = Image.new("L", (3 * n, 3 * n))
        for ty in range(3):
            for tx in range(3):
                tiled.paste(small, (tx * n, ty * n))
        big = tiled.resize((3 * size, 3 * size), Image.Resampling.BICUBIC)
        layer = big.crop((size, size, 2 * size, 2 * size))
        if out is None:
            out = layer
        else:
            out = Image.blend(out, layer, weight / (total + weight))
        total += weight
        weight *= 0.5
    return out


def colourise(grey, dark, light):
    return Image.merge("RGB", [grey.point(lambda v, a=a, b=b: a + (b - a) * v // 255)
                               for a, b in zip(dark, light)])


def wood(size, seed, dark, light, rings=7.0, stretch=6.0):
    turb = smooth_noise(size, 4, seed).load()
    fine = smooth_noise(size, 16, seed + 1, 2).load()
    img = Image.new("L", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            # rings run along x; sin of a periodic argument keeps the tile seamless
            v = math.sin(2 * math.pi * (rings * y / size + stretch * turb[x, y] / 255.0 * 0.35))
            g = (v * 0.5 + 0.5) ** 1.5
            px[x, y] = int(200 * g + 55 * fine[x, y] / 255)
    return colourise(img, dark, light)


def marble(size, seed, dark, light):
    turb = smooth_noise(size, 3, seed, 5).load()
    img = Image.new("L", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            v = math.sin(2 * math.pi * ((x + y) / size * 2 + turb[x, y] / 255.0 * 2.5))
            px[x, y] = int(255 * (1 - abs(v) ** 0.35) * 0.6 + 255 * 0.4 * turb[x, y] / 255)
    return colourise(img, dark, light)


def stone(size, seed, dark, light):
    base = smooth_noise(size, 8, seed, 5)
    speck = smooth_noise(size, 40, seed + 7, 1).point(lambda v: 255 if v > 200 else 0)
    img = ImageChops.lighter(base, speck.point(lambda v: v // 3))
    return colourise(img, dark, light)


def paper(size, seed, dark, light):
    base = smooth_noise(size, 32, seed, 2).point(lambda v: 128 + v // 2)
    fibres = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(fibres)
    rnd = random.Random(seed)
    for _ in range(60):
        x, y = rnd.randrange(size), rnd.randrange(size)
        a = rnd.random() * math.pi
        l = rnd.randrange(6, 20)
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                d.line((x + dx, y + dy, x + dx + l * math.cos(a), y + dy + l * math.sin(a)), fill=90)
    img = ImageChops.subtract(base, fibres.filter(ImageFilter.GaussianBlur(0.6)))
    return colourise(img, dark, light)


def leather(size, seed, dark, light):
    rnd = random.Random(seed)
    pts = [(rnd.randrange(size), rnd.randrange(size)) for _ in range(70)]
    img = Image.new("L", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            best = second = 1e9
            for qx, qy in pts:
                dx = min(abs(x - qx), size - abs(x - qx))
                dy = min(abs(y - qy), size - abs(y - qy))
                d = dx * dx + dy * dy
                if d < best:
                    best, second = d, best
                elif d < second:
                    second = d
            edge = math.sqrt(second) - math.sqrt(best)
            px[x, y] = int(min(255, 120 + edge * 25))
    img = ImageChops.multiply(img, smooth_noise(size, 6, seed + 3).point(lambda v: 160 + v * 95 // 255))
    return colourise(img, dark, light)


def wall(size, seed, dark, light):
    img = smooth_noise(size, 12, seed, 3).point(lambda v: 110 + v // 2)
    d = ImageDraw.Draw(img)
    rows = 4
    h = size // rows
    for r in range(rows):
        y = r * h
        d.line((0, y, size, y), fill=70, width=3)
        off = (size // 4) if r % 2 else 0
        for c in range(2):
            x = (off + c * size // 2) % size
            d.line((x, y, x, y + h), fill=70, width=3)
    return colourise(img.filter(ImageFilter.GaussianBlur(0.7)), dark, light)


def mixed_wood(size, seed):
    a = wood(size, seed, (120, 70, 35), (215, 160, 100))
    b = wood(size, seed + 5, (150, 110, 70), (235, 205, 160), rings=5)
    mask = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(mask)
    for i in range(0, size, size // 4):
        if (i // (size // 4)) % 2:
            d.rectangle((i, 0, i + size // 4 - 1, size), fill=255)
    return Image.composite(b, a, mask)


TEXTURE_SIZE = 160
# board type -> (resource, drawing)
TEXTURES = {
    6: (253, lambda s: wood(s, 6, (170, 110, 55), (235, 190, 130))),          # Wood 1
    7: (254, lambda s: wood(s, 7, (110, 60, 30), (185, 120, 70))),            # Wood - Brown
    8: (263, lambda s: wall(s, 8, (120, 120, 120), (215, 215, 210))),         # Grey Wall
    9: (256, lambda s: paper(s, 9, (200, 150, 150), (250, 225, 220))),        # Rose Paper
    10: (257, lambda s: paper(s, 10, (150, 185, 150), (220, 240, 215))),      # Soft Green
    11: (258, lambda s: marble(s, 11, (190, 160, 80), (250, 240, 200))),      # Marble - Yellow
    12: (259, lambda s: wood(s, 12, (110, 105, 100), (205, 200, 190))),       # Wood - Grey
    13: (260, lambda s: marble(s, 13, (120, 120, 125), (235, 235, 235))),     # Marble - Grey
    14: (261, lambda s: wood(s, 14, (185, 95, 30), (245, 170, 90))),          # Wood - Orange
    15: (262, lambda s: wood(s, 15, (170, 125, 80), (240, 210, 165))),        # Wood - Brown Light
    16: (255, lambda s: leather(s, 16, (40, 80, 45), (110, 160, 100))),       # Leather - Green
    17: (264, lambda s: paper(s, 17, (190, 170, 130), (245, 230, 195))),      # Misc - Beige
    18: (265, lambda s: stone(s, 18, (70, 100, 80), (170, 200, 175))),        # Stone - Green
    19: (266, lambda s: wood(s, 19, (195, 165, 120), (250, 230, 190))),       # Wood - Beige
    20: (267, lambda s: mixed_wood(s, 20)),                                   # Wood - Mixed
    21: (268, lambda s: stone(s, 21, (120, 50, 45), (215, 150, 135))),        # Stone - Red
}

# ---------------------------------------------------------------- pieces

RED = (190, 20, 20)
BLACK = (20, 20, 20)
GREEN_BLACK = (20, 70, 40)


def centred_text(draw, box, text, fnt, fill, stroke=0, stroke_fill=None):
    x0, y0, x1, y1 = box
    l, t, r, b = draw.textbbox((0, 0), text, font=fnt, stroke_width=stroke)
    draw.text(((x0 + x1 - (r - l)) / 2 - l, (y0 + y1 - (b - t)) / 2 - t), text, font=fnt,
              fill=fill, stroke_width=stroke, stroke_fill=stroke_fill)


def radial(size, inner, outer, centre=(0.42, 0.38)):
    img = Image.new("RGB", (size, size))
    px = img.load()
    cx, cy = centre[0] * size, centre[1] * size
    rmax = size * 0.75
    for y in range(size):
        for x in range(size):
            t = min(1.0, math.hypot(x - cx, y - cy) / rmax)
            px[x, y] = tuple(int(a + (b - a) * t) for a, b in zip(inner, outer))
    return img


def disc_piece(char, ink, face_inner, face_outer, ring, style):
    s = FRAME * OVER
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    m = s * 0.06
    shadow = Image.new("L", (s, s), 0)
    ImageDraw.Draw(shadow).ellipse((m + s * 0.03, m + s * 0.04, s - m + s * 0.01, s - m + s * 0.02), fill=110)
    shadow = shadow.filter(ImageFilter.GaussianBlur(s * 0.015))
    img.paste((0, 0, 0, 255), (0, 0), shadow)
    face = radial(s, face_inner, face_outer)
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).ellipse((m, m, s - m - s * 0.03, s - m - s * 0.03), fill=255)
    img.paste(face, (0, 0), mask)
    d = ImageDraw.Draw(img)
    w = s - m - s * 0.03
    if style != "flat":
        d.ellipse((m, m, w, w), outline=tuple(max(0, c - 60) for c in face_outer), width=int(s * 0.012))
    inset = s * 0.11
    d.ellipse((inset, inset, w - (inset - m), w - (inset - m)), outline=ring, width=int(s * (0.02 if style != "paper" else 0.012)))
    if style == "paper":
        i2 = inset + s * 0.03
        d.ellipse((i2, i2, w - (i2 - m), w - (i2 - m)), outline=ring, width=int(s * 0.008))
    fnt = font(int(s * 0.52), SANS if style == "western" else FONT)
    centred_text(d, (m, m * 0.8, w, w * 0.98), char, fnt, ink)
    return img.resize((FRAME, FRAME), Image.Resampling.LANCZOS)


PIECE_STYLES = {
    # resource: (characters, face inner, face outer, red ink, black ink, ring style)
    247: (TRADITIONAL, (240, 205, 150), (200, 150, 90), RED, BLACK, "wood"),
    274: (TRADITIONAL, (255, 250, 235), (225, 215, 190), RED, BLACK, "ivory"),
    249: (SIMPLIFIED, (250, 225, 170), (235, 200, 130), RED, BLACK, "flat"),
    238: (TRADITIONAL, (255, 235, 180), (215, 170, 90), RED, GREEN_BLACK, "glossy"),
    273: (TRADITIONAL, (200, 235, 200), (110, 170, 120), (150, 10, 10), (10, 40, 20), "jade"),
    271: (SIMPLIFIED, (215, 215, 210), (150, 150, 145), RED, BLACK, "stone"),
    272: (TRADITIONAL, (255, 255, 255), (240, 240, 235), RED, BLACK, "paper"),
    6: (WESTERN, (245, 240, 225), (200, 190, 165), RED, BLACK, "western"),
}


def piece_sheet(resource):
    chars, inner, outer, red_ink, black_ink, style = PIECE_STYLES[resource]
    sheet = Image.new("RGBA", (FRAME * 7, FRAME * 2), (0, 0, 0, 0))
    for row, ink in enumerate((red_ink, black_ink)):
        for col, ch in enumerate(chars[row]):
            sheet.paste(disc_piece(ch, ink, inner, outer, ink, style), (col * FRAME, row * FRAME))
    return sheet


def iron_pawn_marker():
    s = FRAME * OVER
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    m = s * 0.05
    d.ellipse((m, m, s - m, s - m), outline=(70, 75, 85, 255), width=int(s * 0.05))
    d.ellipse((m * 2.2, m * 2.2, s - m * 2.2, s - m * 2.2), outline=(150, 155, 165, 200), width=int(s * 0.015))
    centred_text(d, (s * 0.6, s * 0.6, s * 0.95, s * 0.95), "鐵", font(int(s * 0.22)), (60, 60, 70, 255),
                 stroke=int(s * 0.01), stroke_fill=(220, 220, 230, 255))
    return img.resize((FRAME, FRAME), Image.Resampling.LANCZOS)


def turn_marker(side):
    """A side's token beside the board: its general on a disc of its colour.

    Scaled like the river ornament, it and its 3-pixel shadow fit the half
    cell between the last file and the window's edge at every board size."""
    size = 68
    s = size * OVER
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    face, ink = [((190, 30, 25, 255), (255, 238, 215, 255)), ((35, 35, 40, 255), (235, 235, 240, 255))][side]
    m = s * 0.04
    d.ellipse((m, m, s - m, s - m), fill=face, outline=(250, 245, 235, 255), width=int(s * 0.045))
    d.ellipse((m * 3.2, m * 3.2, s - m * 3.2, s - m * 3.2), outline=ink, width=int(s * 0.015))
    centred_text(d, (0, 0, s, s), TRADITIONAL[side][0], font(int(s * 0.55)), ink)
    return img.resize((size, size), Image.Resampling.LANCZOS)


def river_ornament():
    w, h = 1000, 150
    img = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    fnt = font(int(h * 1.3))
    ink = (60, 45, 35, 255)
    for i, ch in enumerate("楚河"):
        centred_text(d, (i * 300 + 120, 0, i * 300 + 420, h * 2), ch, fnt, ink)
    for i, ch in enumerate("漢界"):
        centred_text(d, (w * 2 - 720 + i * 300, 0, w * 2 - 420 + i * 300, h * 2), ch, fnt, ink)
    return img.resize((w, h), Image.Resampling.LANCZOS)


# ---------------------------------------------------------------- toolbars

FACE = (192, 192, 192)  # the strips' background, replaced by the button face


def icon_drawings():
    """One drawing function per toolbar button: draw(d, s, hot)."""
    def arrow(d, s, dirn, double, col):
        c = s / 2
        for k in range(2 if double else 1):
            off = (k - (0.5 if double else 0)) * s * 0.25 * dirn
            pts = [(c + off + dirn * s * 0.22, c), (c + off - dirn * s * 0.12, c - s * 0.28),
                   (c + off - dirn * s * 0.12, c + s * 0.28)]
            d.polygon(pts, fill=col)

    def bar(d, s, x, col):
        d.rectangle((x, s * 0.22, x + s * 0.08, s * 0.78), fill=col)

    def new(d, s, col):
        d.rectangle((s * .25, s * .15, s * .75, s * .85), fill=(255, 255, 255), outline=(60, 60, 60))
        d.line((s * .35, s * .35, s * .65, s * .35), fill=col, width=max(1, int(s / 16)))

    def load(d, s, col):
        d.polygon([(s * .1, s * .35), (s * .4, s * .35), (s * .45, s * .25), (s * .9, s * .25),
                   (s * .9, s * .8), (s * .1, s * .8)], fill=(235, 200, 90), outline=(120, 90, 20))

    def save(d, s, col):
        d.rectangle((s * .15, s * .15, s * .85, s * .85), fill=(60, 90, 160), outline=(20, 30, 70))
        d.rectangle((s * .3, s * .15, s * .7, s * .4), fill=(230, 230, 230))

    def piece(d, s, col, text="帥"):
        d.ellipse((s * .12, s * .12, s * .88, s * .88), fill=(240, 210, 150), outline=(120, 80, 30))
        centred_text(d, (0, 0, s, s), text, font(int(s * .5)), col)

    def board(d, s, col):
        d.rectangle((s * .12, s * .12, s * .88, s * .88), fill=(220, 180, 120), outline=(90, 60, 20))
        for k in range(1, 4):
            d.line((s * .12, s * (.12 + k * .19), s * .88, s * (.12 + k * .19)), fill=(90, 60, 20))
            d.line((s * (.12 + k * .19), s * .12, s * (.12 + k * .19), s * .88), fill=(90, 60, 20))

    def size(d, s, col):
        d.rectangle((s * .1, s * .45, s * .45, s * .85), outline=(40, 40, 40), width=max(1, int(s / 16)))
        d.rectangle((s * .35, s * .1, s * .9, s * .65), outline=col, width=max(1, int(s / 16)))

    def globe(d, s, col):
        d.ellipse((s * .12, s * .12, s * .88, s * .88), fill=(120, 170, 230), outline=(30, 60, 120))
        d.ellipse((s * .35, s * .12, s * .65, s * .88), outline=(30, 60, 120))
        d.line((s * .12, s * .5, s * .88, s * .5), fill=(30, 60, 120))

    def stop(d, s, col):
        d.regular_polygon((s / 2, s / 2, s * .38), 8, rotation=22.5, fill=(200, 30, 30), outline=(90, 0, 0))

    def nocomputer(d, s, col):
        d.rectangle((s * .15, s * .2, s * .85, s * .65), fill=(200, 220, 240), outline=(40, 40, 40))
        d.rectangle((s * .35, s * .7, s * .65, s * .8), fill=(90, 90, 90))
        d.line((s * .1, s * .9, s * .9, s * .1), fill=(200, 30, 30), width=max(2, int(s / 10)))

    def hint(d, s, col):
        d.ellipse((s * .28, s * .1, s * .72, s * .58), fill=(255, 235, 90), outline=(140, 110, 0))
        d.rectangle((s * .4, s * .58, s * .6, s * .82), fill=(150, 150, 150))

    def mirror(d, s, col, vertical):
        if vertical:
            d.polygon([(s * .5, s * .1), (s * .25, s * .4), (s * .75, s * .4)], fill=col)
            d.polygon([(s * .5, s * .9), (s * .25, s * .6), (s * .75, s * .6)], fill=(40, 40, 40))
        else:
            d.polygon([(s * .1, s * .5), (s * .4, s * .25), (s * .4, s * .75)], fill=col)
            d.polygon([(s * .9, s * .5), (s * .6, s * .25), (s * .6, s * .75)], fill=(40, 40, 40))

    def play(d, s, col):
        d.polygon([(s * .3, s * .15), (s * .3, s * .85), (s * .85, s * .5)], fill=(40, 150, 60))

    def next_best(d, s, col):
        play(d, s, col)
        d.text((s * .05, s * .02), "2", font=font(int(s * .4), SANS), fill=col)

    def infinite(d, s, col):
        w = max(1, int(s / 12))
        d.ellipse((s * .1, s * .3, s * .5, s * .7), outline=col, width=w)
        d.ellipse((s * .5, s * .3, s * .9, s * .7), outline=col, width=w)

    def replay_auto(d, s, col):
        arrow(d, s, 1, False, col)
        d.arc((s * .1, s * .1, s * .9, s * .9), 200, 340, fill=col, width=max(1, int(s / 14)))

    dark = (40, 40, 40)
    game = [
        lambda d, s, c: new(d, s, c), lambda d, s, c: load(d, s, c), lambda d, s, c: save(d, s, c),
        lambda d, s, c: (bar(d, s, s * .15, c), arrow(d, s, -1, True, c)),
        lambda d, s, c: arrow(d, s, -1, False, c), lambda d, s, c: arrow(d, s, 1, False, c),
        lambda d, s, c: (bar(d, s, s * .77, c), arrow(d, s, 1, True, c)),
        lambda d, s, c: replay_auto(d, s, c), lambda d, s, c: play(d, s, c),
        lambda d, s, c: next_best(d, s, c), lambda d, s, c: infinite(d, s, c),
    ]
    design = [
        lambda d, s, c: mirror(d, s, c, True), lambda d, s, c: mirror(d, s, c, False),
        lambda d, s, c: piece(d, s, c), lambda d, s, c: board(d, s, c), lambda d, s, c: size(d, s, c),
        lambda d, s, c: globe(d, s, c), lambda d, s, c: stop(d, s, c),
        lambda d, s, c: nocomputer(d, s, c), lambda d, s, c: hint(d, s, c),
    ]
    return game, design, dark


def toolbar_strip(drawings, w, h, hot):
    over = 4
    strip = Image.new("RGB", (w * len(drawings) * over, h * over), FACE)
    for i, draw_fn in enumerate(drawings):
        cell = Image.new("RGB", (w * over, h * over), FACE)
        d = ImageDraw.Draw(cell)
        draw_fn(d, min(w, h) * over, (30, 60, 200) if hot else (40, 40, 40))
        strip.paste(cell, (i * w * over, 0))
    small = strip.resize((w * len(drawings), h), Image.Resampling.LANCZOS)
    # Reduction blurs the background's edge; snap near-grey back to the face
    # colour so the button face replaces all of it.
    px = small.load()
    for y in range(small.height):
        for x in range(small.width):
            r, g, b = px[x, y]
            if abs(r - 192) <= 6 and abs(g - 192) <= 6 and abs(b - 192) <= 6:
                px[x, y] = FACE
    return small


# ---------------------------------------------------------------- flags etc.

def flag(kind, w=48, h=32):
    img = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    if kind == "fr":
        d.rectangle((0, 0, w // 3, h), fill=(0, 35, 149))
        d.rectangle((2 * w // 3, 0, w, h), fill=(237, 41, 57))
    elif kind == "gb":
        d.rectangle((0, 0, w, h), fill=(1, 33, 105))
        d.line((0, 0, w, h), fill=(255, 255, 255), width=6)
        d.line((0, h, w, 0), fill=(255, 255, 255), width=6)
        d.line((0, 0, w, h), fill=(200, 16, 46), width=2)
        d.line((0, h, w, 0), fill=(200, 16, 46), width=2)
        d.rectangle((w // 2 - 5, 0, w // 2 + 5, h), fill=(255, 255, 255))
        d.rectangle((0, h // 2 - 5, w, h // 2 + 5), fill=(255, 255, 255))
        d.rectangle((w // 2 - 3, 0, w // 2 + 3, h), fill=(200, 16, 46))
        d.rectangle((0, h // 2 - 3, w, h // 2 + 3), fill=(200, 16, 46))
    elif kind == "es":
        d.rectangle((0, 0, w, h), fill=(170, 21, 27))
        d.rectangle((0, h // 4, w, 3 * h // 4), fill=(241, 191, 0))
    elif kind == "de":
        d.rectangle((0, 0, w, h // 3), fill=(0, 0, 0))
        d.rectangle((0, h // 3, w, 2 * h // 3), fill=(221, 0, 0))
        d.rectangle((0, 2 * h // 3, w, h), fill=(255, 206, 0))
    elif kind == "cn":
        d.rectangle((0, 0, w, h), fill=(222, 41, 16))
        d.regular_polygon((w * 0.17, h * 0.27, h * 0.17), 5, rotation=0, fill=(255, 222, 0))
        for (x, y) in ((0.33, 0.1), (0.4, 0.2), (0.4, 0.35), (0.33, 0.45)):
            d.regular_polygon((w * x, h * y, h * 0.06), 5, fill=(255, 222, 0))
    d.rectangle((0, 0, w - 1, h - 1), outline=(90, 90, 90))
    return img


def palette_picture():
    img = Image.new("RGB", (64, 64))
    d = ImageDraw.Draw(img)
    for i in range(16):
        for j in range(16):
            r = 255 * i // 15
            g = 255 * j // 15
            b = 255 - (r + g) // 2
            d.rectangle((i * 4, j * 4, i * 4 + 3, j * 4 + 3), fill=(r, g, max(0, b)))
    return img.convert("P", palette=Image.Palette.ADAPTIVE, colors=256)


def preview_pieces():
    """7 x 2 small pieces for the database preview; magenta is transparent."""
    s = 18
    key = (255, 0, 255)
    sheet = Image.new("RGB", (s * 7, s * 2), key)
    for row, ink in enumerate((RED, BLACK)):
        for col, ch in enumerate(TRADITIONAL[row]):
            big = disc_piece(ch, ink, (250, 225, 170), (225, 190, 120), ink, "flat")
            small = big.resize((s, s), Image.Resampling.LANCZOS)
            alpha = small.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
            sheet.paste(small.convert("RGB"), (col * s, row * s), alpha)
    return sheet


def program_icon(size, sign="帥", ink=(180, 20, 20, 255)):
    s = size * 4
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((s * .04, s * .04, s * .96, s * .96), fill=(245, 215, 150, 255), outline=(140, 90, 30, 255),
              width=max(1, s // 24))
    d.ellipse((s * .14, s * .14, s * .86, s * .86), outline=ink, width=max(1, s // 32))
    centred_text(d, (0, 0, s, s * 0.97), sign, font(int(s * .55)), ink)
    return img.resize((size, size), Image.Resampling.LANCZOS)


def book_builder_icon(size):
    # The book builder's piece bears "譜", the written record of games.
    return program_icon(size, "譜", (30, 60, 140, 255))


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent) / "resources"
    names = {247: "pieces-1", 274: "pieces-2", 249: "pieces-3", 238: "pieces-4", 273: "pieces-5",
             271: "pieces-6", 272: "pieces-7", 6: "pieces-western"}
    for resource in PIECE_STYLES:
        save_png(piece_sheet(resource), root / "png" / f"{resource}-{names[resource]}.png", 255)
    for board_type, (resource, draw) in TEXTURES.items():
        save_png(draw(TEXTURE_SIZE), root / "png" / f"{resource}-board-type-{board_type}.png", 128)
    save_png(river_ornament(), root / "png" / "250-river.png", 64)
    save_png(iron_pawn_marker(), root / "png" / "276-iron-pawn.png", 128)
    save_png(turn_marker(0), root / "png" / "277-turn-red.png", 128)
    save_png(turn_marker(1), root / "png" / "278-turn-black.png", 128)
    game, design, _ = icon_drawings()
    strips = [  # resource, drawings, button size, hot
        (229, game, 32, 32, False), (230, game, 32, 32, True),
        (206, game, 16, 15, False), (209, game, 16, 15, True),
        (227, design, 32, 32, False), (228, design, 32, 32, True),
        (207, design, 16, 15, False), (208, design, 16, 15, True),
    ]
    for resource, drawings, w, h, hot in strips:
        kind = "game" if drawings is game else "design"
        save_bmp(toolbar_strip(drawings, w, h, hot),
                 root / "bitmap" / f"{resource}-toolbar-{kind}-{w}{'-hot' if hot else ''}.bmp")
    for resource, kind in zip(range(182, 187), ("fr", "gb", "es", "de", "cn")):
        save_bmp(flag(kind), root / "bitmap" / f"{resource}-flag-{kind}.bmp")
    save_bmp(palette_picture(), root / "bitmap" / "275-palette.bmp")
    save_bmp(preview_pieces(), root / "bitmap" / "173-preview-pieces.bmp")
    save_png(program_icon(64), root / "icon" / "31234-program.png")
    save_png(program_icon(32), root / "icon" / "31235-thinking.png")
    save_png(book_builder_icon(64), root / "icon" / "128-book-builder.png")


if __name__ == "__main__":
    main()
