// The four list states: which one shows for each combination of data, error and loading.
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { ListState } from "./ListState";

const noop = async () => {};
const render = (data: string[] | undefined, error: string | null, loading: boolean) =>
  renderToStaticMarkup(
    <ListState
      state={{ data, error, loading, reload: noop }}
      empty={{ title: "No customers yet", newLabel: "New customer" }}
    >
      {(rows) => <ul>{rows.map((r) => <li key={r}>{r}</li>)}</ul>}
    </ListState>,
  );

describe("ListState", () => {
  it("first load: skeleton only", () => {
    const html = render(undefined, null, true);
    expect(html).toContain('data-testid="list-skeleton"');
    expect(html).not.toContain("No customers yet");
  });

  it("first load failed: the error with a retry", () => {
    const html = render(undefined, "database error: locked", false);
    expect(html).toContain("Load failed: database error: locked");
    expect(html).toContain("Retry");
  });

  it("empty: the empty state with its new-record action and key hint", () => {
    const html = render([], null, false);
    expect(html).toContain("No customers yet");
    expect(html).toContain("New customer");
    expect(html).toContain("Ctrl N");
  });

  it("data: the rows, also while a reload runs or after a failed reload", () => {
    for (const [error, loading] of [[null, false], [null, true], ["offline", false]] as const) {
      const html = render(["Acme"], error, loading);
      expect(html).toContain("<li>Acme</li>");
      expect(html).not.toContain("Load failed");
    }
  });
});
