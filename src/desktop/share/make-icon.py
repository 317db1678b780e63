#!/usr/bin/python3
"""Writes the program's icon, org.example.orbelin.svg: the spiral of the record
"1; 105; 30; 50; 1; 3; 0;" (first radius 105, second 30 rolling inside, offset 50), as the program
draws it, in a colour running from magenta to blue over a light rounded square.

    src/desktop/share/make-icon.py > src/desktop/share/org.example.orbelin.svg
"""
import math

R, r, d = 105, 30, 50   # the record's radii and offset
SIZE, MARGIN = 256, 22
turns = r // math.gcd(R, r)  # the pen is back at its start after this many turns of the first circle
reach = (R - r) + d
scale = (SIZE / 2 - MARGIN) / reach
points = []
steps = 240 * turns
for i in range(steps + 1):
    t = 2 * math.pi * turns * i / steps
    x = (R - r) * math.cos(t) + d * math.cos((R - r) / r * t)
    y = (R - r) * math.sin(t) - d * math.sin((R - r) / r * t)
    points.append(f"{SIZE / 2 + x * scale:.2f},{SIZE / 2 + y * scale:.2f}")

print(f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <linearGradient id="pen" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#d81b78"/>
      <stop offset="1" stop-color="#2451d6"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="#fbfaf6" stroke="#2b2f4a" stroke-width="6"/>
  <polyline fill="none" stroke="url(#pen)" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"
            points="{' '.join(points)}"/>
</svg>''')
