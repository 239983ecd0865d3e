#!/usr/bin/env python3
"""Serves the page on 127.0.0.1 as a web host would: the gzipped copy of a
file to browsers that accept it, with its ETag and Last-Modified, a 304 to a
conditional request for a copy the browser holds, and content-named files
cached for good (the others checked again each time).

    python3 tools/web/serve.py DIR [--port N]    (N = 0: any free port)
"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".json": "application/json",
    ".wav": "audio/wav",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
}


# gravehill.<hash>.wasm, levels.<hash>.json: named by their content, never stale.
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        sent = packed if accepts and os.path.isfile(packed) else path
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        # The tag names the bytes sent, so the gzipped and the plain copy differ.
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-gz" if sent == packed else "")
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        cache = "public, max-age=31536000, immutable" if CONTENT_NAMED.search(path) else "no-cache"
        if self.unchanged(tag, stat.st_mtime):
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", cache)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if sent == packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", cache)
        self.end_headers()
        return f

    def unchanged(self, tag, mtime):
        """A conditional request the copy it names still answers: its tag
        (If-None-Match wins) or a date no older than the file."""
        match = self.headers.get("If-None-Match")
        if match is not None:
            return match.strip() == "*" or tag in [t.strip() for t in match.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def log_message(self, format, *args):
        if os.environ.get("GH_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build on 127.0.0.1")
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=int(os.environ.get("GH_WEB_PORT", "8080")))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve: no index.html in {args.dir}: run ./web first")
    Handler.extensions_map.update(TYPES)
    handler = functools.partial(Handler, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve: cannot listen on 127.0.0.1:{args.port}: {e.strerror} (set GH_WEB_PORT)")
    print(f"Gravehill is served at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
