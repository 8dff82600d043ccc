// A page under the harness reaches the backend stand-in: the harness policy admits its address (and
// only it), cross-origin requests and the live-feed socket work, and reset empties the accounts.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startBackend, useBackend, type Backend } from "./backend";
import { openBrowser, startHarness, type Browser, type Harness } from "./support";

let backend: Backend;
let h: Harness;
let b: Browser;

beforeAll(async () => {
  backend = await startBackend();
  h = await startHarness({ backendUrl: backend.url });
  await useBackend(h, backend);
  b = await openBrowser();
  await b.page.goto(h.url);
});

afterAll(async () => {
  await b?.close();
  await h?.stop();
  await backend?.stop();
});

// Runs in the page: sign up over fetch, then a heartbeat over the live-feed socket.
async function signUpAndPing({ url, anonKey, email }: { url: string; anonKey: string; email: string }) {
  const res = await fetch(`${url}/auth/v1/signup`, {
    method: "POST",
    headers: { apikey: anonKey, authorization: `Bearer ${anonKey}`, "content-type": "application/json" },
    body: JSON.stringify({ email, password: "abcdefg1", data: { kind: "normal" } }),
  });
  const body = await res.json();
  const ws = new WebSocket(`${url.replace(/^http/, "ws")}/realtime/v1/websocket?apikey=${anonKey}&vsn=2.0.0`);
  const reply = await new Promise<string>((resolve, reject) => {
    ws.onopen = () => ws.send(JSON.stringify([null, "1", "phoenix", "heartbeat", {}]));
    ws.onmessage = (e) => resolve(String(e.data));
    ws.onerror = () => reject(new Error("socket refused"));
  });
  ws.close();
  return { status: res.status, email: body.user?.email ?? body.msg, reply };
}

describe("backend stand-in from a page", () => {
  it("stores the two settings the team-space client reads", async () => {
    expect(await h.invoke("setting_get", { key: "backend_supabase_url" })).toBe(backend.url);
    expect(await h.invoke("setting_get", { key: "backend_supabase_anon_key" })).toBe(backend.anonKey);
  });

  it("is reachable over fetch and websocket; reset forgets the accounts", async () => {
    const first = await b.page.evaluate(signUpAndPing, { url: backend.url, anonKey: backend.anonKey, email: "page@example.test" });
    expect(first).toEqual({ status: 200, email: "page@example.test", reply: '[null,"1","phoenix","phx_reply",{"status":"ok","response":{}}]' });
    const again = await b.page.evaluate(signUpAndPing, { url: backend.url, anonKey: backend.anonKey, email: "page@example.test" });
    expect([again.status, again.email]).toEqual([422, "User already registered"]);
    await backend.reset();
    const afterReset = await b.page.evaluate(signUpAndPing, { url: backend.url, anonKey: backend.anonKey, email: "page@example.test" });
    expect(afterReset.status).toBe(200);
  });

  it("setOperatorEmail lets that account take the operator's handle", async () => {
    // Runs in the page: sign up, then insert the own profile with the operator's handle.
    const claimHandle = ({ url, anonKey, email }: { url: string; anonKey: string; email: string }) =>
      (async () => {
        const headers = { apikey: anonKey, "content-type": "application/json" };
        const grant = await fetch(`${url}/auth/v1/token?grant_type=password`, {
          method: "POST",
          headers,
          body: JSON.stringify({ email, password: "abcdefg1" }),
        }).then((r) => r.json());
        const res = await fetch(`${url}/rest/v1/profiles`, {
          method: "POST",
          headers: { ...headers, authorization: `Bearer ${grant.access_token}` },
          body: JSON.stringify({ id: grant.user.id, handle: "orlek" }),
        });
        return { status: res.status, text: await res.text() };
      })();
    const who = { url: backend.url, anonKey: backend.anonKey, email: "op@example.test" };
    await b.page.evaluate(signUpAndPing, who);
    const refused = await b.page.evaluate(claimHandle, who);
    expect(refused.status).toBe(409);
    expect(refused.text).toMatch(/reserved/);
    backend.setOperatorEmail("Op@Example.test");
    expect(await b.page.evaluate(claimHandle, who)).toEqual({ status: 201, text: "" });
  });

  it("another loopback address stays outside the policy", async () => {
    const other = backend.url.replace(/:(\d+)$/, (_, p) => `:${Number(p) + 1}`);
    const outcome = await b.page.evaluate(async (url) => {
      const violation = new Promise<string>((r) => document.addEventListener("securitypolicyviolation", (e) => r(e.violatedDirective), { once: true }));
      const failed = await fetch(url + "/auth/v1/settings").then(() => false, () => true);
      return { failed, directive: await violation };
    }, other);
    expect(outcome).toEqual({ failed: true, directive: "connect-src" });
  });
});
