// A recording stand-in for the page-side bridge object, for unit tests of modules above it.

export interface Call {
  cmd: string;
  args: Record<string, unknown>;
}

export function installFakeBridge(answer: (cmd: string, args: Record<string, unknown>) => unknown = () => null) {
  const calls: Call[] = [];
  const bridge = {
    platform: "harness" as const,
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      calls.push({ cmd, args });
      const value = answer(cmd, args);
      if (value instanceof Error) throw value.message;
      return value;
    },
    desktop: async () => null,
    listen: () => () => {},
  };
  (globalThis as unknown as { window: unknown }).window = { __vantoro: bridge };
  return calls;
}
