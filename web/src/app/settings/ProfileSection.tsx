// Profile: the five operator fields the AI prompts and the top bar use.
import { useState, type FormEvent } from "react";
import { Button } from "@/components/ui/Button";
import { Input, Label, Textarea } from "@/components/ui/Field";
import { saveThen } from "@/lib/hostData";
import { setSetting } from "@/lib/settings";
import type { ProfileFields, SectionProps } from "./load";
import { Panel } from "./Section";

const FIELDS: { key: keyof ProfileFields; label: string }[] = [
  { key: "name", label: "Name" },
  { key: "role", label: "Role" },
  { key: "company", label: "Company" },
  { key: "product", label: "Product" },
];

export function ProfileSection({ data, reload }: SectionProps) {
  const [fields, setFields] = useState<ProfileFields>(data.profile);
  const [busy, setBusy] = useState(false);
  const set = (key: keyof ProfileFields, value: string) => setFields((f) => ({ ...f, [key]: value }));

  const save = async (e?: FormEvent) => {
    e?.preventDefault();
    if (busy) return;
    const t: ProfileFields = {
      name: fields.name.trim(),
      role: fields.role.trim(),
      company: fields.company.trim(),
      product: fields.product.trim(),
      business: fields.business.trim(),
    };
    setBusy(true);
    const ok = await saveThen(
      () =>
        Promise.all([
          setSetting("profile_name", t.name),
          setSetting("profile_role", t.role),
          setSetting("profile_company", t.company),
          setSetting("profile_product", t.product),
          setSetting("profile_business", t.business),
        ]),
      { label: "profile", success: "Profile saved", reload },
    );
    setBusy(false);
    if (ok) setFields(t);
  };

  return (
    <Panel title="Profile" description="Personalizes the AI and top-bar identity.">
      <form onSubmit={(e) => void save(e)} className="space-y-4">
        <div className="grid grid-cols-2 gap-4">
          {FIELDS.map((f) => (
            <div key={f.key}>
              <Label htmlFor={`profile-${f.key}`}>{f.label}</Label>
              <Input id={`profile-${f.key}`} value={fields[f.key]} onChange={(e) => set(f.key, e.target.value)} />
            </div>
          ))}
        </div>
        <div>
          <Label htmlFor="profile-business">What is this business?</Label>
          <Textarea
            id="profile-business"
            value={fields.business}
            placeholder="Who it serves, what it solves, how it makes money."
            onChange={(e) => set("business", e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) void save(e);
            }}
          />
        </div>
        <div className="flex justify-end">
          <Button type="submit" variant="accent" disabled={busy} aria-busy={busy}>
            Save profile
          </Button>
        </div>
      </form>
    </Panel>
  );
}

