// Small HTTP helpers: cross-origin headers for pages on another loopback port, JSON bodies and answers.
const MAX_BODY = 32 << 20; // inline attachments are a few MB; far beyond is a fault

export function corsHeaders(req) {
  return {
    "Access-Control-Allow-Origin": req.headers.origin ?? "*",
    "Access-Control-Allow-Methods": "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS",
    "Access-Control-Allow-Headers": req.headers["access-control-request-headers"] ?? "*",
    "Access-Control-Expose-Headers": "Content-Range, Content-Location, Location, Preference-Applied",
    "Access-Control-Max-Age": "600",
    Vary: "Origin",
  };
}

export function send(req, res, status, body, headers = {}) {
  const text = body === undefined ? "" : typeof body === "string" ? body : JSON.stringify(body);
  const h = { ...corsHeaders(req), ...headers };
  if (text !== "" && !h["Content-Type"]) h["Content-Type"] = "application/json; charset=utf-8";
  res.writeHead(status, h);
  res.end(req.method === "HEAD" ? undefined : text);
}

/** The request body parsed as JSON: { value } or { error }; an empty body is undefined. */
export function readJson(req) {
  return new Promise((resolve) => {
    const chunks = [];
    let size = 0;
    req.on("data", (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        resolve({ error: "request body too large" });
        req.destroy();
      } else chunks.push(c);
    });
    req.on("end", () => {
      const text = Buffer.concat(chunks).toString("utf8");
      if (text.trim() === "") return resolve({ value: undefined });
      try {
        resolve({ value: JSON.parse(text) });
      } catch (e) {
        resolve({ error: "invalid JSON body: " + e.message });
      }
    });
    req.on("error", (e) => resolve({ error: e.message }));
  });
}
