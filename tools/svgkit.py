"""Small helpers for writing SVG art and rasterising it with rsvg-convert."""
import math
import os
import subprocess


def svg(w, h, body, defs=""):
    """Wrap an SVG body in a document of w x h pixels."""
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>')


def rasterise(doc, w, h, out_png):
    """Render an SVG document into a PNG file of exactly w x h pixels."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    res = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out_png],
                         input=doc.encode("utf-8"), capture_output=True)
    if res.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed for {out_png}: {res.stderr.decode()}")


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(rx)}" {attrs(**kw)}/>')


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" {attrs(**kw)}/>'


def poly(points, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def polyline(points, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polyline points="{pts}" {attrs(**kw)}/>'


def group(body, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {attrs(**kw)}>{body}</g>"


def text(x, y, s, size, family="Tarmiva Display", anchor="middle", **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" '
            f'text-anchor="{anchor}" {attrs(**kw)}>{s}</text>')


def radial(id_, stops, cx="50%", cy="50%", r="50%"):
    st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{st}</radialGradient>'


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}'
            f'</linearGradient>')


def mirror_y(points):
    """Points of a shape that is symmetric about the x axis: the given half plus its mirror."""
    return list(points) + [(x, -y) for x, y in reversed(points)]


def star_points(cx, cy, r1, r2, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def tiled(body_fn, tile):
    """Draw body_fn(dx, dy) nine times so that shapes crossing an edge wrap round a seamless tile."""
    return "".join(body_fn(dx, dy) for dx in (-tile, 0, tile) for dy in (-tile, 0, tile))
