// The founder profile of the first run: its fields, limits and the checks run before saving.

export interface ProfileValues {
  name: string;
  dob: string;
  role: string;
  company: string;
  product: string;
  business: string;
}

export const PROFILE_KEYS = {
  name: "profile_name",
  dob: "profile_dob",
  role: "profile_role",
  company: "profile_company",
  product: "profile_product",
  business: "profile_business",
} as const satisfies Record<keyof ProfileValues, string>;

export const EMPTY_PROFILE: ProfileValues = {
  name: "",
  dob: "",
  role: "Solo founder",
  company: "",
  product: "",
  business: "",
};

export const LIMITS = { name: 80, role: 60, company: 80, product: 80, business: 2000 } as const;

export const trimProfile = (v: ProfileValues): ProfileValues => ({
  name: v.name.trim(),
  dob: v.dob.trim(),
  role: v.role.trim(),
  company: v.company.trim(),
  product: v.product.trim(),
  business: v.business.trim(),
});

/** Completed years from a YYYY-MM-DD birth date to the given local day; null for no real date. */
export function ageOn(dob: string, today: Date): number | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dob);
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const date = new Date(y, mo - 1, d);
  if (date.getFullYear() !== y || date.getMonth() !== mo - 1 || date.getDate() !== d) return null;
  const [ty, tm, td] = [today.getFullYear(), today.getMonth() + 1, today.getDate()];
  return ty - y - (tm < mo || (tm === mo && td < d) ? 1 : 0);
}

/** The first failing check's text for trimmed values, or null when the profile can be saved. */
export function profileError(v: ProfileValues, today: Date): string | null {
  if ([...v.name].length < 2) return "Your name is required";
  if ([...v.name].length > LIMITS.name) return "Name too long";
  const age = ageOn(v.dob, today);
  if (age === null || age < 13 || age >= 120) return "Enter a valid date of birth (13+ required)";
  if (v.company === "") return "Company or brand name is required";
  if (v.product === "") return "Product name is required";
  if ([...v.business].length < 10) return "Add a short description of the business (at least a sentence)";
  return null;
}

/** Today's date in UTC as YYYY-MM-DD: the last day the date picker offers. */
export const utcToday = (now: Date) => now.toISOString().slice(0, 10);
