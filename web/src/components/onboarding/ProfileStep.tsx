// The first-run profile: who the founder is and what the business does, checked before it is saved.
import { Check } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input, Textarea } from "@/components/ui/Field";
import { db } from "@/lib/db";
import { errorText } from "@/lib/errors";
import { setSetting } from "@/lib/settings";
import {
  EMPTY_PROFILE,
  LIMITS,
  PROFILE_KEYS,
  profileError,
  trimProfile,
  utcToday,
  type ProfileValues,
} from "./profileRules";

const FIELDS = Object.keys(PROFILE_KEYS) as (keyof ProfileValues)[];

/** The stored values that are not empty, over the form's starting values. */
async function storedProfile(): Promise<Partial<ProfileValues>> {
  const values = await Promise.all(FIELDS.map((f) => db.settingGet(PROFILE_KEYS[f]).catch(() => null)));
  return Object.fromEntries(FIELDS.flatMap((f, i) => (values[i] ? [[f, values[i]]] : [])));
}

async function saveProfile(v: ProfileValues): Promise<void> {
  await Promise.all([
    ...FIELDS.map((f) => db.settingSet(PROFILE_KEYS[f], v[f])),
    setSetting("profile_complete", true),
  ]);
}

export function ProfileStep({ onSaved }: { onSaved: () => Promise<void> }) {
  const [values, setValues] = useState<ProfileValues>(EMPTY_PROFILE);
  const [saving, setSaving] = useState(false);
  const form = useRef<HTMLFormElement>(null);

  useEffect(() => {
    let alive = true;
    // Fields the user already changed keep what was typed.
    void storedProfile().then((stored) => {
      if (!alive) return;
      setValues((v) => {
        const next = { ...v };
        for (const f of FIELDS) if (stored[f] !== undefined && v[f] === EMPTY_PROFILE[f]) next[f] = stored[f];
        return next;
      });
    });
    return () => {
      alive = false;
    };
  }, []);

  const field = (f: keyof ProfileValues) => ({
    id: `profile-${f}`,
    value: values[f],
    onChange: (e: { target: { value: string } }) => setValues((v) => ({ ...v, [f]: e.target.value })),
  });

  const submit = async () => {
    if (saving) return;
    const trimmed = trimProfile(values);
    const problem = profileError(trimmed, new Date());
    if (problem) {
      toast.error(problem);
      return;
    }
    setSaving(true);
    try {
      await saveProfile(trimmed);
    } catch (e) {
      toast.error(errorText(e));
      setSaving(false);
      return;
    }
    toast.success("Profile saved");
    await onSaved();
  };

  // Enter in a one-line field submits through the form; in the description Ctrl+Enter does.
  const submitFromText = (e: KeyboardEvent) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      form.current?.requestSubmit();
    }
  };

  return (
    <form
      ref={form}
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
    >
      <div className="px-7 pt-7 pb-6">
        <h1 className="text-xl font-semibold tracking-title text-foreground">Tell Vantoro about you</h1>
        <p className="mt-1.5 text-sm text-muted">
          We use this to personalize your dashboard, greet you, and give the assistant the right context.
        </p>
        <div className="mt-6 grid grid-cols-2 gap-x-3 gap-y-4">
          <Row label="Full name" required htmlFor="profile-name" wide>
            <Input {...field("name")} autoFocus maxLength={LIMITS.name} placeholder="Mira Castell" autoComplete="name" />
          </Row>
          <Row label="Date of birth" required htmlFor="profile-dob">
            <Input {...field("dob")} type="date" max={utcToday(new Date())} />
          </Row>
          <Row label="Role" htmlFor="profile-role">
            <Input {...field("role")} maxLength={LIMITS.role} placeholder="Solo founder, CTO, PM, etc." />
          </Row>
          <Row label="Company / brand" required htmlFor="profile-company">
            <Input {...field("company")} maxLength={LIMITS.company} placeholder="Acme Inc." />
          </Row>
          <Row label="Product" required htmlFor="profile-product">
            <Input {...field("product")} maxLength={LIMITS.product} placeholder="Homequill" />
          </Row>
          <Row label="What is this business?" required htmlFor="profile-business" wide>
            <Textarea
              {...field("business")}
              maxLength={LIMITS.business}
              rows={3}
              className="max-h-40"
              onKeyDown={submitFromText}
              placeholder="Who it serves, what problem it solves, how you make money. The assistant uses this on every answer."
            />
          </Row>
        </div>
      </div>
      <footer className="flex items-center justify-between border-t border-hairline px-7 py-4">
        <span className="flex items-center gap-1.5 text-xs text-muted">
          <Check className="size-3.5 text-success" /> All set
        </span>
        <Button type="submit" variant="accent" disabled={saving}>
          {saving ? "Saving…" : "Enter Vantoro"}
        </Button>
      </footer>
    </form>
  );
}

function Row(props: { label: string; htmlFor: string; required?: boolean; wide?: boolean; children: ReactNode }) {
  return (
    <div className={props.wide ? "col-span-2" : undefined}>
      <label htmlFor={props.htmlFor} className="mb-1.5 flex items-center gap-1.5 text-xs font-medium text-foreground-2">
        {props.label}
        {props.required && <span aria-hidden className="size-1.5 rounded-full bg-accent" />}
      </label>
      {props.children}
    </div>
  );
}
