// Conversations derived from messages, the body rule and the search over the list.
import { describe, expect, it } from "vitest";
import { deriveConversations, filterConversations, isAccountId, messageBody, sortConversations, type DirectMessage } from "./directMessages";

const ME = "00000000-0000-4000-8000-000000000001";
const ANA = "00000000-0000-4000-8000-00000000000a";
const BO = "00000000-0000-4000-8000-00000000000b";
let seq = 0;
const msg = (from: string, to: string, at: string, read = false): DirectMessage => ({
  id: String(++seq), sender_id: from, recipient_id: to, sender_name: null, body: `${from.slice(-1)}@${at}`, read_at: read ? at : null, created_at: at,
});

describe("deriveConversations", () => {
  it("takes the newest message per account and counts only unread ones addressed to me", () => {
    const newestFirst = [
      msg(ANA, ME, "2026-01-05"),
      msg(ME, BO, "2026-01-04"),
      msg(ANA, ME, "2026-01-03"),
      msg(ANA, ME, "2026-01-02", true),
      msg(ME, ANA, "2026-01-01"),
      msg(BO, ME, "2025-12-31"),
    ];
    const list = deriveConversations(ME, newestFirst);
    expect(list.map((c) => [c.with_user_id, c.last_at, c.unread_count])).toEqual([
      [ANA, "2026-01-05", 2],
      [BO, "2026-01-04", 1],
    ]);
  });
  it("sorts newest first by text", () => {
    const list = deriveConversations(ME, [msg(BO, ME, "2026-01-01T00:00:00+00:00"), msg(ANA, ME, "2026-02-01T00:00:00+00:00")]);
    expect(sortConversations(list).map((c) => c.with_user_id)).toEqual([ANA, BO]);
  });
});

describe("filterConversations", () => {
  const list = deriveConversations(ME, [msg(ANA, ME, "2"), msg(BO, ME, "1")]);
  list[0].with_display_name = "Ana Lee";
  list[1].with_handle = "bobo";
  it.each([
    ["", 2],
    ["ANA", 1],
    ["bob", 1],
    ["zzz", 0],
  ])("%j shows %d", (q, n) => expect(filterConversations(list, q)).toHaveLength(n));
});

describe("rules", () => {
  it("a body is trimmed and cut to 4000; blank is empty", () => {
    expect(messageBody("  hi \n")).toBe("hi");
    expect(messageBody(" ".repeat(5))).toBe("");
    expect(messageBody("x".repeat(4100))).toHaveLength(4000);
  });
  it.each([
    [ANA, true],
    ["x),or(id.neq.0", false],
    ["", false],
    [null, false],
  ])("account id %j valid: %s", (id, ok) => expect(isAccountId(id)).toBe(ok));
});
