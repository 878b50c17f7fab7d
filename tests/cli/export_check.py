"""Reads a print-mode list three times, as text, CSV and JSON Lines, and compares every record
field by field: argv = list text.txt out.csv out.json. Prints the first difference and exits 1."""
import csv
import json
import sys

CALL = ["date", "time", "node", "name", "speed", "security", "minutes", "downloads",
        "uploads", "messages", "pages", "questionnaires", "new_user", "local", "flags", "offset"]
COUNTS = ["minutes", "downloads", "uploads", "messages", "pages", "questionnaires"]


def number(text):
    text = text.strip()
    return 0 if text == "-" else int(text)


def day_line(l):
    values = [l[38:42], l[44:46], l[47:49], l[50:55], l[56:58], l[62:64]]
    fields = {"name": l[0:18].rstrip(), "speed": l[19:25].strip(), "time": l[26:31],
              "security": l[32:36].strip(), "node": number(l[67:70]), "flags": l[73:].strip()}
    fields.update({k: number(v) for k, v in zip(COUNTS, values)})
    return fields


def entry_line(l, added):
    return {"name": l[0:18].rstrip(), "time": l[19:24], added: l[26:].rstrip()}


def new_line(l):
    return {"name": l[0:18].rstrip(), "speed": l[19:25].strip(), "time": l[26:31],
            "note": l[32:62].rstrip(), "node": number(l[63:66]), "flags": l[69:].strip()}


def text_fields(kind, l, record):
    if kind == "day":
        return day_line(l)
    if kind in ("downloads", "uploads"):
        return entry_line(l, "file")
    if kind == "new":
        return new_line(l)
    if kind == "errors":
        if record["time"] in ("", None):
            return {"message": l.rstrip()}
        fields = entry_line(l, "message")
        fields["name"] = fields["name"].lower()  # the errors list keeps the name as logged
        return fields
    raise SystemExit("unknown list " + kind)


def typed(row, obj):
    """A CSV row with the JSON types: numbers, true/false; an empty field is "" or null."""
    out = {}
    for key, value in row.items():
        if value == "" and obj.get(key) in ("", None):
            out[key] = obj[key]
        elif key in ("node", "offset") + tuple(COUNTS):
            out[key] = int(value)
        elif key in ("new_user", "local"):
            out[key] = value == "true"
        else:
            out[key] = value
    return out


def main():
    kind, text_path, csv_path, json_path = sys.argv[1:5]
    with open(text_path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    # The headings start with three blanks; a range puts a "Date:" line before each day.
    lines = [l for l in lines if not l.startswith("Date: ") and not l.startswith("   ")]
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    with open(json_path, encoding="utf-8") as f:
        objects = [json.loads(l) for l in f]
    if len(rows) != len(objects) or len(rows) != len(lines):
        sys.exit(f"counts differ: text {len(lines)} csv {len(rows)} json {len(objects)}")
    for i, (line, row, obj) in enumerate(zip(lines, rows, objects)):
        if list(obj.keys()) != list(row.keys()) or list(obj.keys())[:16] != CALL:
            sys.exit(f"record {i}: columns {list(obj.keys())} / {list(row.keys())}")
        if typed(row, obj) != obj:
            sys.exit(f"record {i}: csv {row} json {obj}")
        for key, value in text_fields(kind, line, obj).items():
            got = obj[key].lower() if kind == "errors" and key == "name" else obj[key]
            if got != value:
                sys.exit(f"record {i}: {key} {got!r} against text {value!r} in {line!r}")
        if obj["date"] is None or len(obj["date"]) != 10:
            sys.exit(f"record {i}: date {obj['date']!r}")
    print(f"{len(lines)} records agree")


main()
