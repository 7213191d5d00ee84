"""The data sets of the side-by-side benchmarks, made deterministically.

Every set is a device folder (device.json, fs/, store.db). Stores are made by
finder-device from a generated fixture, so that the program and the sqlite3
peer read the very same store.db; file trees are written straight into fs/.

No text of any set holds the search text "zzq" in any case (no word has a
"z"). The last item of each set holds MARK, so that a check run can show that
a search really went through the whole set and each field it tests.
"""

import json
import os
import sqlite3
import subprocess

MARK = "vfbenchhit"
PROGRAM_FILE = "\\Program Files\\Vorel Find\\finder.exe"
PROGRAM_DIR = ("Program Files", "Vorel Find")

WORDS = (
    "budget meeting notes report contact the of and table page device help phone item search call "
    "mail office travel plan review list summary draft project client order invoice team week month "
    "year room floor street city north south east west garden river market school hotel station "
    "paper letter number reply forward update agenda minutes lunch dinner visit trip flight ticket"
).split()
FIRST = "Ann Bob Carl Dana Eve Frank Gina Hugo Iris Jack Kate Leo Mia Nick Olga Paul Rosa Sam Tina Umar Vera Walt".split()
LAST = "Lee Smith Brown Jones Miller Davis Wilson Moore Taylor Thomas White Harris Martin Clark Lewis Walker Hall Young".split()
CITIES = "Boston Dublin Leeds Lyon Oslo Porto Turin Bergen Cork Derby Hull Malmo".split()
COMPANIES = "Acme Ltd|Northwind|Blue Harbor|Red Kite Co|Fabrikam|Tailspin|Woodgrove|Litware".split("|")
EXTENSIONS = ".doc .xls .txt .jpg .png .mp3 .wav .pdf .ppt .bmp .htm.bak .dat".split()


def pick(items, *keys):
    """A deterministic choice from `items`, spread by the integer keys."""
    h = 2166136261
    for k in keys:
        h = ((h ^ (k & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
    return items[h % len(items)]


def words(count, *keys):
    return " ".join(pick(WORDS, *keys, i) for i in range(count))


def word_bytes(size, seed):
    """`size` bytes of space-separated words, never a zero byte."""
    out = bytearray()
    i = 0
    while len(out) < size:
        out += pick(WORDS, seed, i).encode() + b" "
        i += 1
        if i % 14 == 0:
            out += b"\n"
    return bytes(out[:size])


def phone(*keys):
    n = 0
    for i, k in enumerate(keys):
        n = n * 7919 + k * (i + 3)
    return "(%03d) %03d-%04d" % (200 + n % 800, (n // 800) % 1000, (n // 800000) % 10000)


# Devices -----------------------------------------------------------------------------------------

def make_device(tools, device, fixture, options_record):
    """Creates `device` from `fixture` with the benchmarks' option.dat."""
    fixture = dict(fixture, programFile=PROGRAM_FILE)
    fixture_path = device + ".json"
    with open(fixture_path, "w") as out:
        json.dump(fixture, out, separators=(",", ":"))
    subprocess.run([tools.finder_device, "create", device, "--from", fixture_path], check=True)
    os.remove(fixture_path)
    program_dir = os.path.join(device, "fs", *PROGRAM_DIR)
    os.makedirs(program_dir, exist_ok=True)
    with open(os.path.join(program_dir, "option.dat"), "wb") as out:
        out.write(options_record)
    return device


def write_file_tree(fs, files, folders, top="Data"):
    """`files` empty files spread evenly over `folders` folders, two levels deep."""
    per_top = max(1, int(round(folders ** 0.5)))
    per_folder = files // folders
    made = 0
    for f in range(folders):
        parent = os.path.join(fs, top, "Folder %03d" % (f // per_top), "Sub %03d" % (f % per_top))
        os.makedirs(parent, exist_ok=True)
        count = per_folder if f < folders - 1 else files - made
        for i in range(count):
            name = "%s %s %05d%s" % (pick(WORDS, f, i), pick(WORDS, i, f, 1), made, pick(EXTENSIONS, f, i, 2))
            if made == files - 1:
                name = MARK + ".doc"
            os.close(os.open(os.path.join(parent, name), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644))
            made += 1


def write_help_pages(fs, pages, page_bytes, top="Windows"):
    """`pages` .htm pages of `page_bytes` bytes each, 100 to a folder."""
    body = word_bytes(page_bytes + 65536, 7)
    for p in range(pages):
        folder = os.path.join(fs, top, "Help %02d" % (p // 100))
        os.makedirs(folder, exist_ok=True)
        head = b"<html><head><title>Help page %d</title></head><body><p>" % p
        tail = b"</p></body></html>\n"
        start = (p * 4099) % 65536
        text = head + body[start:start + page_bytes - len(head) - len(tail)] + tail
        if p == pages - 1:
            text = text[:-len(tail) - len(MARK) - 1] + b" " + MARK.encode() + tail
        with open(os.path.join(folder, "page %04d.htm" % p), "wb") as out:
            out.write(text)


def write_sparse_page(fs, size, name="big.htm"):
    """One page of `size` bytes: a short text, then a hole that reads as zero bytes."""
    path = os.path.join(fs, "Windows", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(word_bytes(65536, 3))
        out.truncate(size)


def write_dense_page(fs, size, name="big.htm"):
    """One page of `size` bytes of text, no zero byte: scanned to its end."""
    path = os.path.join(fs, "Windows", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    block = word_bytes(1 << 20, 5)
    with open(path, "wb") as out:
        for _ in range(size // len(block)):
            out.write(block)
        out.write(block[:size % len(block)])


def contact(i, last):
    first, surname = pick(FIRST, i), pick(LAST, i, 1)
    city = pick(CITIES, i, 2)
    company = pick(COMPANIES, i, 3)
    domain = company.split()[0].lower() + ".example.com"
    return {
        "FirstName": first, "LastName": surname, "Children": pick(FIRST, i, 4), "Spouse": pick(FIRST, i, 5),
        "Title": pick(("Mr.", "Ms.", "Dr.", "Mrs."), i), "Suffix": pick(("Jr.", "Sr.", "III", "PhD"), i),
        "HomeTelephoneNumber": phone(i, 1), "Home2TelephoneNumber": phone(i, 2), "HomeFaxNumber": phone(i, 3),
        "HomeAddressStreet": "%d %s Street" % (i % 997 + 1, pick(WORDS, i, 6).title()),
        "HomeAddressCity": city, "CompanyName": company,
        "BusinessTelephoneNumber": phone(i, 4), "Business2TelephoneNumber": phone(i, 5),
        "BusinessFaxNumber": phone(i, 6),
        "BusinessAddressStreet": "%d %s Road" % (i % 89 + 1, pick(WORDS, i, 7).title()),
        "BusinessAddressCity": pick(CITIES, i, 8), "AssistantName": pick(FIRST, i, 9) + " " + pick(LAST, i, 10),
        "AssistantTelephoneNumber": phone(i, 7),
        "Email1Address": "%s.%s@%s" % (first.lower(), surname.lower(), domain),
        "Email2Address": "%s%d@mail.example.org" % (first.lower(), i),
        "WebPage": "http://www.%s/%s" % (domain, pick(WORDS, i, 11)),
        "Body": words(16, i, 12), "Categories": MARK if last else pick(("Business", "Personal", "Holiday"), i),
        "MobileTelephoneNumber": phone(i, 8), "JobTitle": pick(WORDS, i, 13).title(),
    }


def make_contacts(tools, device, count, options_record):
    fixture = {"contacts": [contact(i, i == count - 1) for i in range(count)]}
    return make_device(tools, device, fixture, options_record)


def mime_text(i, size, last):
    sender = "%s.%s@example.com" % (pick(FIRST, i).lower(), pick(LAST, i, 1).lower())
    to = "%s %s <%s@example.net>" % (pick(FIRST, i, 2), pick(LAST, i, 3), pick(FIRST, i, 2).lower())
    subject = words(5, i, 4).capitalize()
    head = ("From: %s\r\nTo: %s\r\nSubject: %s\r\nDate: Wed, 5 Mar 2008 10:%02d:00 +0000\r\n"
            "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n") % (sender, to, subject, i % 60)
    body = word_bytes(size, i % 509 + 11).decode().replace("\n", "\r\n")
    text = (head + body)[:size]
    if last:
        text = text[:-len(MARK) - 2] + MARK + "\r\n"
    return sender, subject, text


FOLDERS = ("Inbox",) * 14 + ("Sent Items",) * 3 + ("Deleted Items", "Drafts", "Outbox")


def make_email(tools, device, count, options_record, size=5120, with_body=False):
    """Messages with their MIME text; `with_body` adds the plain-text body
    (the content after the header block), which the legacy edition reads."""
    folders = {name: [] for name in ("Inbox", "Outbox", "Drafts", "Sent Items", "Deleted Items")}
    for i in range(count):
        sender, subject, text = mime_text(i, size, i == count - 1)
        folder = "Inbox" if i == count - 1 else FOLDERS[i % len(FOLDERS)]
        message = {
            "subject": subject, "sender": sender, "senderName": sender.split("@")[0],
            "delivered": "2008-%02d-%02dT%02d:%02d:00Z" % (i % 12 + 1, i % 28 + 1, i % 24, i % 60),
            "flags": 8 if folder in ("Drafts", "Outbox") else 0, "mime": text,
        }
        if with_body:
            message["body"] = text.split("\r\n\r\n", 1)[-1]
            message["recipients"] = [{"name": pick(FIRST, i, 2), "address": pick(FIRST, i, 2).lower() + "@example.net"}]
        folders[folder].append(message)
    return make_device(tools, device, {"stores": [{"name": "ActiveSync", "folders": folders}]}, options_record)


def make_many_email(tools, device, count, options_record, copies=5):
    """About `count` messages as make_email makes them. A fixture holds at
    most 256 MiB, so a fifth of them are made from one and the rest copied
    in store.db, every message but the marked one, which is then moved last."""
    made = max(count // copies, 2)
    make_email(tools, device, made, options_record)
    store = sqlite3.connect(os.path.join(device, "store.db"))
    with store:
        columns = ", ".join(row[1] for row in store.execute("PRAGMA table_info(msg_messages)") if row[1] != "id")
        marked = store.execute("SELECT id FROM msg_messages WHERE CAST(mime AS TEXT) LIKE ?",
                               ("%" + MARK + "%",)).fetchone()[0]
        for _ in range(copies - 1):
            store.execute("INSERT INTO msg_messages (%s) SELECT %s FROM msg_messages WHERE id != ? AND id <= ?"
                          % (columns, columns), (marked, made))
        store.execute("UPDATE msg_messages SET id = (SELECT max(id) + 1 FROM msg_messages) WHERE id = ?", (marked,))
        total = store.execute("SELECT count(*) FROM msg_messages").fetchone()[0]
    store.close()
    return total


def make_email_with_body(tools, device, count, options_record):
    return make_email(tools, device, count, options_record, with_body=True)


def call(i, last):
    return {
        "start": "2008-%02d-%02dT%02d:%02d:10Z" % (i % 12 + 1, i % 28 + 1, i % 24, i % 60),
        "end": "2008-%02d-%02dT%02d:%02d:50Z" % (i % 12 + 1, i % 28 + 1, i % 24, i % 60),
        "direction": ("missed", "incoming", "outgoing")[i % 3],
        "number": phone(i, 9), "name": (MARK.title() + " Caller") if last else pick(FIRST, i) + " " + pick(LAST, i, 1),
        "nameType": pick(("w", "h", "m"), i),
    }


def make_calls(tools, device, count, options_record):
    fixture = {"phone": True, "calls": [call(i, i == count - 1) for i in range(count)]}
    return make_device(tools, device, fixture, options_record)


def appointment(i, last):
    day = "2008-%02d-%02d" % (i % 12 + 1, i % 28 + 1)
    return {"Subject": words(4, i), "Location": pick(CITIES, i), "Categories": pick(("Business", "Holiday"), i, 1),
            "Start": day + "T09:00:00", "End": day + "T10:00:00", "Body": words(12, i, 2) + (" " + MARK if last else "")}


def make_appointments(tools, device, count, options_record):
    fixture = {"appointments": [appointment(i, i == count - 1) for i in range(count)]}
    return make_device(tools, device, fixture, options_record)


def task(i, last):
    return {"Subject": words(4, i, 3), "Body": words(12, i, 4) + (" " + MARK if last else ""),
            "StartDate": "2008-03-%02d" % (i % 28 + 1), "DueDate": "2008-04-%02d" % (i % 28 + 1)}


def make_tasks(tools, device, count, options_record):
    return make_device(tools, device, {"tasks": [task(i, i == count - 1) for i in range(count)]}, options_record)


def sms(i, last):
    return {"subject": words(8, i, 5) + (" " + MARK if last else ""), "senderName": pick(FIRST, i) + " " + pick(LAST, i, 1),
            "sender": phone(i, 11), "delivered": "2008-%02d-%02dT10:%02d:00Z" % (i % 12 + 1, i % 28 + 1, i % 60)}


def make_sms(tools, device, count, options_record):
    inbox = [sms(i, i == count - 1) for i in range(count)]
    fixture = {"phone": True, "stores": [{"name": "SMS", "folders": {"Inbox": inbox}}]}
    return make_device(tools, device, fixture, options_record)


def make_everything(tools, device, options_record):
    """A small device with items of every kind, for the instruction counts."""
    fixture = {
        "phone": True,
        "contacts": [contact(i, False) for i in range(500)],
        "appointments": [{"Subject": words(4, i), "Location": pick(CITIES, i), "Categories": "Business",
                          "Start": "2008-03-%02dT09:00:00" % (i % 28 + 1), "End": "2008-03-%02dT10:00:00" % (i % 28 + 1),
                          "Body": words(12, i, 1)} for i in range(200)],
        "tasks": [{"Subject": words(4, i, 2), "Body": words(12, i, 3), "StartDate": "2008-03-03",
                   "DueDate": "2008-04-15"} for i in range(200)],
        "stores": [
            {"name": "ActiveSync", "folders": {"Inbox": [
                {"subject": s, "sender": f, "delivered": "2008-03-05T10:00:00Z", "mime": t}
                for f, s, t in (mime_text(i, 5120, False) for i in range(200))]}},
            {"name": "SMS", "folders": {"Inbox": [
                {"subject": words(8, i, 4), "senderName": pick(FIRST, i), "sender": phone(i, 10),
                 "delivered": "2008-03-05T10:00:00Z"} for i in range(200)]}},
        ],
        "calls": [call(i, False) for i in range(500)],
    }
    make_device(tools, device, fixture, options_record)
    fs = os.path.join(device, "fs")
    write_file_tree(fs, 1000, 50)
    write_help_pages(fs, 10, 20000)
    notes = os.path.join(fs, "My Documents")
    os.makedirs(notes, exist_ok=True)
    for i in range(10):
        with open(os.path.join(notes, "note %d.pwi" % i), "wb") as out:
            out.write(word_bytes(2000, i))
    return device
