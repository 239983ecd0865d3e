"""The page's server answers as a web host would: the gzipped copy to a
browser that takes it, each copy with its own tag, a 304 to a conditional
request for the copy the browser holds (by tag or by date), and files named
by their content cached for good."""
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest
import functools
import http.server

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))

import serve  # noqa: E402


class ConditionalRequests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.environ["GH_SERVE_QUIET"] = "1"
        cls.dir = tempfile.TemporaryDirectory()
        for name, text in (("index.html", b"<html>page</html>"), ("gravehill.0123456789ab.wasm", b"\0asm" * 64)):
            with open(os.path.join(cls.dir.name, name), "wb") as f:
                f.write(text)
            with open(os.path.join(cls.dir.name, name + ".gz"), "wb") as f:
                f.write(gzip.compress(text))
        handler = functools.partial(serve.Handler, directory=cls.dir.name)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.dir.cleanup()

    def get(self, path, **headers):
        c = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        c.request("GET", path, headers=headers)
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_each_copy_is_answered_304_by_its_own_tag_or_its_date(self):
        for encoding in ("gzip", "identity"):
            with self.subTest(encoding=encoding):
                first, body = self.get("/", **{"Accept-Encoding": encoding})
                self.assertEqual(first.status, 200)
                self.assertEqual(first.getheader("Content-Encoding") == "gzip", encoding == "gzip")
                tag, date = first.getheader("ETag"), first.getheader("Last-Modified")
                again, body = self.get("/", **{"Accept-Encoding": encoding, "If-None-Match": tag})
                self.assertEqual((again.status, body), (304, b""))
                dated, _ = self.get("/", **{"Accept-Encoding": encoding, "If-Modified-Since": date})
                self.assertEqual(dated.status, 304)
        plain, _ = self.get("/")
        packed, _ = self.get("/", **{"Accept-Encoding": "gzip"})
        self.assertNotEqual(plain.getheader("ETag"), packed.getheader("ETag"))
        stale, _ = self.get("/", **{"If-None-Match": '"another"', "If-Modified-Since": plain.getheader("Last-Modified")})
        self.assertEqual(stale.status, 200, "the tag wins over the date")
        old, _ = self.get("/", **{"If-Modified-Since": "Mon, 01 Jan 1990 00:00:00 GMT"})
        self.assertEqual(old.status, 200)

    def test_content_named_files_are_kept_for_good_and_the_page_checked_each_time(self):
        wasm, _ = self.get("/gravehill.0123456789ab.wasm")
        self.assertIn("immutable", wasm.getheader("Cache-Control"))
        page, _ = self.get("/index.html")
        self.assertEqual(page.getheader("Cache-Control"), "no-cache")
        missing, _ = self.get("/nothing.js")
        self.assertEqual(missing.status, 404)


if __name__ == "__main__":
    unittest.main()
